/*
 * Turns trigger contacts into effects on the fighting enemy at the root of its object tree.
 * onCreate looks that enemy up once; onTriggerEnter then goes by the other object's tag to destroy
 * the enemy, destroy a barrier or take health for a small projectile. The census is given a cause
 * around each harm done to the enemy.
 */
#include "Structure/ServiceLayer/LandGame/FightingEnemyControllers/FightingEnemyCollisionController.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Helpers/OpponentKinds.h"
#include "Structure/CoreLayer/Interfaces/Objects/IBarrier.h"
#include "Structure/ServiceLayer/LandGame/SharedControllers/RunCensusOf.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers {

void registerFightingEnemyCollisionController(engine::ComponentRegistry& types) {
    types.add<FightingEnemyCollisionController>("FightingEnemyCollisionController");
}

void FightingEnemyCollisionController::onCreate() {
    // Taken from the root, so this component can sit on a child object. If nothing is found, the
    // error is logged here and onTriggerEnter returns early at each contact.
    _fightingEnemy.reset(gameObject().root().getComponent<CoreLayer::Interfaces::Objects::IFightingEnemy>());
    if (!_fightingEnemy)
        engine::log().error("the collision controller {} has no fighting enemy at its root",
                            Structure::ContentFiles::Object(gameObject()));
}

void FightingEnemyCollisionController::onTriggerEnter(engine::Collider& other) {
    CoreLayer::Interfaces::Objects::IFightingEnemy* enemy = _fightingEnemy.get();
    if (enemy == nullptr) return;
    engine::GameObject& object = other.gameObject();
    using Census = CoreLayer::Helpers::Census;
    using CoreLayer::Helpers::OpponentContract;
    Census* census = SharedControllers::RunCensusOf(gameObject());
    // A null result skips the first two cases; the projectile case compares the tag directly and
    // does not need the table.
    const auto* kind = CoreLayer::Helpers::OpponentKinds::table().find(object.tag());
    // An enemy car's body: nothing.
    if (kind != nullptr && kind->body && kind->contract == OpponentContract::FightingEnemy) {
        // The scope needs a name: an unnamed temporary would end at its semicolon, before Destroy
        // runs.
        const Census::CauseScope cause(census, Census::Cause::Collision);
        enemy->Destroy(true);
    }
    // The permission is read at each contact, so a change counts from the next one. Without it,
    // touching a barrier does nothing here.
    if (kind != nullptr && kind->contract == OpponentContract::Barrier &&
        enemy->BarrierDestroyingPermission()) {
        // The search takes in the parents, so the tagged collider may sit below the object that
        // carries IBarrier.
        if (auto* barrier = object.getComponentInParent<CoreLayer::Interfaces::Objects::IBarrier>())
            barrier->Destroy(true);
        else
            engine::log().error("the object {} is tagged \"{}\" but has no IBarrier",
                                Structure::ContentFiles::Object(object), kind->tag);
    }
    if (object.compareTag("smallProjectile")) {
        const Census::CauseScope cause(census, Census::Cause::Guns);
        enemy->DecreaseHealth(kSmallProjectileDamage);
    }
}

} // namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers
