#include "Structure/CoreLayer/Models/SettingsModel.h"

#include "engine/Registry.h"

namespace Structure::CoreLayer::Models {

void SettingsModel::describe(engine::FieldVisitor& v) {
    v.field("Id", Id);
    v.field("AudioVolume", AudioVolume);
    v.field("AdsRemoved", AdsRemoved);
    v.field("DiamondCounter", DiamondCounter);
    v.field("CoinsCounter", CoinsCounter);
    v.field("MainGameTypeId", MainGameTypeId);
}

static const engine::ComponentRegistration<SettingsModel> kReg{"SettingsModel"};

} // namespace Structure::CoreLayer::Models
