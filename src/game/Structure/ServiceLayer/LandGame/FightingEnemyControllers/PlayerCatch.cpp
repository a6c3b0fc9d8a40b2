/*
 * Watches a trigger for vehicles and passes each newly caught one to the fighting enemy found
 * among its own parents at creation. A contact must first pass the tag filter, then lead to a
 * navigatable parent that differs from the last one caught; only then does the enemy get its
 * target and station distance.
 */
#include "Structure/ServiceLayer/LandGame/FightingEnemyControllers/PlayerCatch.h"

#include "Structure/ContentFiles.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/CenturionGroupController.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers {

void registerPlayerCatch(engine::ComponentRegistry& types) {
    types.add<PlayerCatch>("PlayerCatch");
}

void PlayerCatch::describe(engine::FieldVisitor& v) {
    v.field("tags", tags);
}

void PlayerCatch::onCreate() {
    _fightingEnemy.reset(gameObject().getComponentInParent<CoreLayer::Interfaces::Objects::IFightingEnemy>());
    if (!_fightingEnemy)
        engine::log().error("the catch trigger {} has no fighting enemy among its parents",
                            Structure::ContentFiles::Object(gameObject()));
}

void PlayerCatch::onTriggerStay(engine::Collider& other) {
    if (!GunsControllers::tagIn(other.gameObject().tag(), tags)) return;
    auto* navigatable =
        other.gameObject().getComponentInParent<CoreLayer::Interfaces::Helpers::INavigatable>();
    // Only the last vehicle is remembered: contacts with A, then B, then A again make three
    // catches.
    if (navigatable == nullptr || _navigatable.get() == navigatable) return;
    auto* enemy = _fightingEnemy.get();
    // Leaving before the vehicle is stored keeps a trigger without an enemy at zero catches.
    if (enemy == nullptr) return;
    _navigatable.reset(navigatable);
    ++_catches;
    enemy->PindSpeed(navigatable, kStationSpace);
}

} // namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers
