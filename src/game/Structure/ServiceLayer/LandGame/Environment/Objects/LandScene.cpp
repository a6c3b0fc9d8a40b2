/*
 * Registers the scenery piece, exposes its three sections as named fields, and switches a
 * section's objects on or off for the Show and Hide methods.
 */
#include "Structure/ServiceLayer/LandGame/Environment/Objects/LandScene.h"

#include "engine/Fields.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::Environment::Objects {

void registerLandScene(engine::ComponentRegistry& types) {
    types.add<LandScene>("LandScene");
}

void LandScene::describe(engine::FieldVisitor& v) {
    v.field("FirstPart", FirstPart);
    v.field("SecondPart", SecondPart);
    v.field("ThirdPart", ThirdPart);
}

void LandScene::setActive(const std::vector<engine::Ref<engine::GameObject>>& part, bool active) {
    // An empty section changes nothing, and a null entry does not stop the ones after it.
    for (const engine::Ref<engine::GameObject>& object : part)
        if (engine::GameObject* o = object.get()) o->setActive(active);
}

} // namespace Structure::ServiceLayer::LandGame::Environment::Objects
