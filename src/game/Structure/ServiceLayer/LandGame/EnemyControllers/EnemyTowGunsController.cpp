/*
 * Fires volleys from one endless routine, steered by a flag that the trigger raises. onTriggerStay
 * only sets the flag; the routine looks at it at the end of a frame, fires, waits, and lowers it
 * again. Sound and census count follow the volley, not the single gun.
 */
#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyTowGunsController.h"

#include "Structure/ServiceLayer/LandGame/GunsControllers/CenturionGroupController.h"
#include "Structure/ServiceLayer/LandGame/SharedControllers/RunCensusOf.h"

#include "engine/Physics.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::EnemyControllers {

void registerEnemyTowGunsController(engine::ComponentRegistry& types) {
    types.add<EnemyTowGunsController>("EnemyTowGunsController");
}

void EnemyTowGunsController::describe(engine::FieldVisitor& v) {
    v.field("tags", tags);
    v.field("ShootingClip", ShootingClip);
    v.field("DelayRate", DelayRate);
}

void EnemyTowGunsController::onCreate() {
    Guns = GunsControllers::gunsAround(gameObject());
    // Projectile speed is set once here, so a gun added to the object later would keep its own.
    for (const auto& gun : Guns)
        if (auto* g = gun.get()) g->ProjectileSpeed = kProjectileSpeed;
    _shootingAudioSource.reset(&gameObject().addComponent<engine::AudioSource>());
}

void EnemyTowGunsController::onStart() {
    startRoutine(shooting());
}

void EnemyTowGunsController::onTriggerStay(engine::Collider& other) {
    if (GunsControllers::tagIn(other.gameObject().tag(), tags)) gunsIsEnabled = true;
}

engine::Routine EnemyTowGunsController::shooting() {
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        if (gunsIsEnabled) {
            if (auto* source = _shootingAudioSource.get(); source != nullptr && ShootingClip)
                source->playOneShot(ShootingClip.value);
            int fired = 0;
            for (const auto& gun : Guns)
                if (auto* g = gun.get()) {
                    g->Shoot();
                    ++fired;
                }
            // A volley counts even when no gun is left to fire; the census then gets 0.
            ++_volleys;
            if (auto* census = SharedControllers::RunCensusOf(gameObject())) census->EnemyVolley(fired);
            co_await engine::WaitForSeconds{DelayRate};
        }
        // Lowered after the wait, so contacts reported during the delay do not count: the next
        // volley needs a new report before the coming end of frame.
        gunsIsEnabled = false;
    }
}

} // namespace Structure::ServiceLayer::LandGame::EnemyControllers
