#include "Structure/CoreLayer/Models/PlayerModel.h"

#include "engine/Registry.h"

namespace Structure::CoreLayer::Models {

void PlayerModel::describe(engine::FieldVisitor& v) {
    v.field("Id", Id);
    v.field("Name", Name);
    v.field("PictureUrl", PictureUrl);
    v.field("IsBought", IsBought);
    v.field("PriceType", PriceType);
    v.field("PriceValue", PriceValue);
    v.field("InitialSpeed", InitialSpeed);
    v.field("CurrentSpeed", CurrentSpeed);
    v.field("RegularSpeed", RegularSpeed);
    v.field("MaxSpeed", MaxSpeed);
    v.field("SupermaxSpeed", SupermaxSpeed);
    v.field("GunsList", GunsList);
    v.field("MainGun", MainGun);
}

static const engine::ComponentRegistration<PlayerModel> kReg{"PlayerModel"};

} // namespace Structure::CoreLayer::Models
