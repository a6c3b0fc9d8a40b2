/*
 * Changes how vehicles treat barriers once they touch the storm. It only sets permissions; an
 * enemy car's own collision controller reads its permission at the next barrier.
 */
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/DustStormController.h"

#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"

#include "engine/Physics.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::Environment::Controllers {

void registerDustStormController(engine::ComponentRegistry& types) {
    types.add<DustStormController>("DustStormController");
}

void DustStormController::onTriggerEnter(engine::Collider& other) {
    // The contracts are looked up at the root because the collider may sit on a child; roots with
    // neither contract are left alone.
    engine::GameObject& root = other.gameObject().root();
    if (auto* fighting = root.getComponent<CoreLayer::Interfaces::Objects::IFightingEnemy>())
        fighting->BarrierDestroyingPermission(true);
    if (auto* enemy = root.getComponent<CoreLayer::Interfaces::Objects::IEnemy>())
        enemy->BarrierPassingPermission(false);
}

} // namespace Structure::ServiceLayer::LandGame::Environment::Controllers
