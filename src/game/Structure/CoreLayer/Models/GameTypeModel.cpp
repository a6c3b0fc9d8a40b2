#include "Structure/CoreLayer/Models/GameTypeModel.h"

#include "engine/Registry.h"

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

static const engine::ComponentRegistration<GameTypeModel> kReg{"GameTypeModel"};

} // namespace Structure::CoreLayer::Models
