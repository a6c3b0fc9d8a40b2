#include "Structure/CoreLayer/Models/SettingsModel.h"

#include "engine/Fields.h"
#include "engine/Registry.h"

#include <fmt/format.h>

namespace Structure::CoreLayer::Models {

void SettingsModel::describe(engine::FieldVisitor& v) {
    v.field("Id", Id);
    v.field("AudioVolume", AudioVolume);
    v.field("AdsRemoved", AdsRemoved);
    v.field("DiamondCounter", DiamondCounter);
    v.field("CoinsCounter", CoinsCounter);
    v.field("MainGameTypeId", MainGameTypeId);
}

void SettingsModel::checkContent(engine::ContentCheck& check) const {
    // The coins a first start begins with: stored as they are, and nobody owns fewer than none.
    check.require(CoinsCounter >= 0, "CoinsCounter",
                  fmt::format("expected a coin count of 0 or more, got {}", CoinsCounter));
}

void registerSettingsModel(engine::ComponentRegistry& types) {
    types.add<SettingsModel>("SettingsModel");
}

} // namespace Structure::CoreLayer::Models
