#include "Structure/CoreLayer/Models/GunModel.h"

#include "engine/Registry.h"

namespace Structure::CoreLayer::Models {

void GunModel::describe(engine::FieldVisitor& v) {
    v.field("Id", Id);
    v.field("Name", Name);
    v.field("PictureUrl", PictureUrl);
    v.field("IsBought", IsBought);
    v.field("PriceType", PriceType);
    v.field("PriceValue", PriceValue);
}

static const engine::ComponentRegistration<GunModel> kReg{"GunModel"};

} // namespace Structure::CoreLayer::Models
