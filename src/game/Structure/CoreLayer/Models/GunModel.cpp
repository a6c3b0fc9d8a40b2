/*
 * Exposes a gun's authored values to the field visitor and checks the price before the content is
 * used for seeding and buying.
 */
#include "Structure/CoreLayer/Models/GunModel.h"

#include "engine/Fields.h"
#include "engine/Registry.h"

#include <fmt/format.h>

namespace Structure::CoreLayer::Models {

void GunModel::describe(engine::FieldVisitor& v) {
    v.field("Id", Id);
    v.field("Name", Name);
    v.field("PictureUrl", PictureUrl);
    v.field("IsBought", IsBought);
    v.field("PriceType", PriceType);
    v.field("PriceValue", PriceValue);
}

void GunModel::checkContent(engine::ContentCheck& check) const {
    // A price of 0 passes and -1 does not. The message is built on every call, even when the price
    // is fine.
    check.require(PriceValue >= 0, "PriceValue",
                  fmt::format("expected a price of 0 or more, got {}", PriceValue));
}

void registerGunModel(engine::ComponentRegistry& types) {
    types.add<GunModel>("GunModel");
}

} // namespace Structure::CoreLayer::Models
