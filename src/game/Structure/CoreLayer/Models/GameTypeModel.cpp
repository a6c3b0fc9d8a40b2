#include "Structure/CoreLayer/Models/GameTypeModel.h"

#include "engine/Fields.h"
#include "engine/Registry.h"

#include <fmt/format.h>

namespace Structure::CoreLayer::Models {

void GameTypeModel::describe(engine::FieldVisitor& v) {
    v.field("Id", Id);
    v.field("Name", Name);
    v.field("Level", Level);
    v.field("PictureUrl", PictureUrl);
    v.field("SettingsId", SettingsId);
    v.field("MainPlayer", MainPlayer);
    v.field("Players", Players);
}

void GameTypeModel::checkContent(engine::ContentCheck& check) const {
    // The level a first start begins at: stored as it is, and a save below level 1 cannot be opened.
    check.require(Level >= 1, "Level", fmt::format("expected a level of 1 or more, got {}", Level));
}

void registerGameTypeModel(engine::ComponentRegistry& types) {
    types.add<GameTypeModel>("GameTypeModel");
}

} // namespace Structure::CoreLayer::Models
