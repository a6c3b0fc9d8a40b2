/*
 * Hands a car's shop data, speed profile and gun references to the field visitor, and checks the
 * numbers that driving and buying rely on. The gun references are visited but not checked here.
 */
#include "Structure/CoreLayer/Models/PlayerModel.h"

#include "engine/Fields.h"
#include "engine/Registry.h"

#include <fmt/format.h>

#include <utility>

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

void PlayerModel::checkContent(engine::ContentCheck& check) const {
    // Checks four speeds with one rule and reports each under its own field name, so one bad speed
    // does not hide another. A NaN fails as well, since it is not greater than 0.
    for (const auto& [name, speed] :
         {std::pair{"InitialSpeed", InitialSpeed}, std::pair{"RegularSpeed", RegularSpeed},
          std::pair{"MaxSpeed", MaxSpeed}, std::pair{"SupermaxSpeed", SupermaxSpeed}})
        check.require(speed > 0, name, fmt::format("expected a speed above 0, got {}", speed));
    // Kept out of the loop because 0 is allowed here: it is the default, a car that has not
    // started moving.
    check.require(CurrentSpeed >= 0, "CurrentSpeed",
                  fmt::format("expected a speed of 0 or more, got {}", CurrentSpeed));
    check.require(PriceValue >= 0, "PriceValue",
                  fmt::format("expected a price of 0 or more, got {}", PriceValue));
}

void registerPlayerModel(engine::ComponentRegistry& types) {
    types.add<PlayerModel>("PlayerModel");
}

} // namespace Structure::CoreLayer::Models
