/*
 * Turns contacts with an enemy car's trigger into damage or destruction of the car at the root of
 * its object. The car is looked up once at creation, and every contact is then judged by the other
 * collider's tag. The tests are independent, so one contact may pass several of them.
 */
#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyCollisionController.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Helpers/OpponentKinds.h"
#include "Structure/ServiceLayer/LandGame/SharedControllers/RunCensusOf.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::EnemyControllers {

void registerEnemyCollisionController(engine::ComponentRegistry& types) {
    types.add<EnemyCollisionController>("EnemyCollisionController");
}

void EnemyCollisionController::onCreate() {
    _enemy.reset(gameObject().root().getComponent<CoreLayer::Interfaces::Objects::IEnemy>());
    if (!_enemy)
        engine::log().error("the collision controller {} has no enemy car at its root",
                            Structure::ContentFiles::Object(gameObject()));
}

void EnemyCollisionController::onTriggerEnter(engine::Collider& other) {
    CoreLayer::Interfaces::Objects::IEnemy* enemy = _enemy.get();
    if (enemy == nullptr) return;
    const engine::GameObject& object = other.gameObject();
    using Census = CoreLayer::Helpers::Census;
    Census* census = SharedControllers::RunCensusOf(gameObject());
    using CoreLayer::Helpers::OpponentContract;
    const auto* kind = CoreLayer::Helpers::OpponentKinds::table().find(object.tag());
    if (kind != nullptr && kind->body) {
        // The scope has to be open before Destroy, because the car reports its removal to the
        // census inside that call.
        const Census::CauseScope cause(census, Census::Cause::Collision);
        enemy->Destroy(false);
    }
    // For a kind that is both body and barrier the body test wins: the car already counts as
    // destroyed, so this second Destroy returns early and nothing explodes.
    if (kind != nullptr && kind->contract == OpponentContract::Barrier &&
        !enemy->BarrierPassingPermission()) {
        const Census::CauseScope cause(census, Census::Cause::Barrier);
        enemy->Destroy(true);
    }
    if (object.compareTag("smallProjectile")) {
        const Census::CauseScope cause(census, Census::Cause::Guns);
        enemy->DecreaseHealth(kSmallProjectileDamage);
    }
}

} // namespace Structure::ServiceLayer::LandGame::EnemyControllers
