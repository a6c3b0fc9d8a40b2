/*
 * Aims a turret at a vehicle inside its trigger and fires through the RotatorGunShooter on the
 * same object. Trigger callbacks start and end an engagement by way of canFire and go_target; the
 * routine started on enable reads both once per FiringRate interval. While engaged, it turns the
 * base and body, plays sound and flash and shoots. Otherwise it lets the barrel run down and
 * silences the effects.
 */
#include "Structure/ServiceLayer/LandGame/GunsControllers/RotatorGunController.h"

#include "Structure/ServiceLayer/LandGame/SharedControllers/RunCensusOf.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Helpers/CenterPoint.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/CenturionGroupController.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Registry.h"
#include "engine/Time.h"

#include <algorithm>

namespace Structure::ServiceLayer::LandGame::GunsControllers {

void registerRotatorGunController(engine::ComponentRegistry& types) {
    types.add<RotatorGunController>("RotatorGunController");
}

namespace {
// Share of the barrel's remaining speed lost per second of frame time, before the cap in the
// routine.
constexpr float kEaseRate = 10;
}

void RotatorGunController::describe(engine::FieldVisitor& v) {
    v.field("go_baseRotation", go_baseRotation);
    v.field("go_GunBody", go_GunBody);
    v.field("go_barrel", go_barrel);
    v.field("shootingClip", shootingClip);
    v.field("barrelRotationSpeed", barrelRotationSpeed);
    v.field("FiringRate", FiringRate);
    v.field("muzzelFlash", muzzelFlash);
    v.field("Tags", Tags);
}

void RotatorGunController::onCreate() {
    rotatorGunShooter.reset(gameObject().getComponent<RotatorGunShooter>());
    if (RotatorGunShooter* shooter = rotatorGunShooter.get()) {
        // The shooter is switched to targeted fire once; the routine supplies the target before
        // each shot.
        shooter->UseTarget = true;
    } else {
        engine::log().error("the rotating gun {} has no RotatorGunShooter on its object: it does not fire",
                            Structure::ContentFiles::Object(gameObject()));
    }
    auto& source = gameObject().addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.setLoop(true);
    source.setClip(shootingClip.value, shootingClip.path);
    shootingAudio.reset(&source);
}

void RotatorGunController::onEnable() {
    startRoutine(aimAndFireRoutine());
}

void RotatorGunController::onTriggerStay(engine::Collider& other) {
    // While an engagement runs, other vehicles in the trigger are ignored, so the gun keeps its
    // first target instead of switching at every contact.
    if (canFire || !tagIn(other.gameObject().tag(), Tags)) return;
    canFire = true;
    auto* marker = other.gameObject().root().getComponentInChildren<CoreLayer::Helpers::CenterPoint>();
    if (marker == nullptr) {
        // A vehicle without an aim point cannot be engaged; lowering the flag again lets the next
        // contact try.
        canFire = false;
        return;
    }
    go_target.reset(&marker->gameObject());
}

// Any listed collider that leaves ends the engagement, even if it is not the current target. A
// vehicle still inside starts a new one through onTriggerStay.
void RotatorGunController::onTriggerExit(engine::Collider& other) {
    if (!tagIn(other.gameObject().tag(), Tags)) return;
    if (engine::AudioSource* source = shootingAudio.get()) source->stop();
    canFire = false;
}

void RotatorGunController::stopFiring() {
    if (engine::AudioSource* source = shootingAudio.get()) source->stop();
    canFire = false;
}

// Enemies are told apart by the interfaces on the root object; either one is enough. Without a
// census the shot goes uncounted.
void RotatorGunController::countEnemyShot() {
    // Only the turrets of enemies count as the enemies' fire; the car's own turret does not.
    engine::GameObject& root = gameObject().root();
    using namespace CoreLayer::Interfaces::Objects;
    if (root.getComponent<IFightingEnemy>() == nullptr && root.getComponent<IEnemy>() == nullptr) return;
    if (auto* census = SharedControllers::RunCensusOf(gameObject())) census->EnemyVolley(1);
}

// One pass spins the barrel, then either aims and fires or winds down. Without a shooter the
// turret still tracks its target, but no shot is made or counted.
engine::Routine RotatorGunController::aimAndFireRoutine() {
    for (;;) {
        const auto dt = static_cast<float>(engine::Time::deltaTime());
        if (engine::GameObject* barrel = go_barrel.get())
            barrel->transform().rotate(glm::vec3(0, 0, 1), currentRotationSpeed * dt);
        if (canFire) {
            engine::GameObject* target = go_target.get();
            if (target == nullptr || target->pendingDestroy()) {
                // Destroyed between the contact and the aim: the engagement ends, no shot at it.
                stopFiring();
            } else {
                if (engine::AudioSource* source = shootingAudio.get();
                    source != nullptr && !source->isPlaying())
                    source->play();
                RotatorGunShooter* shooter = rotatorGunShooter.get();
                // Must come before Shoot below, so that the shot goes at the target of this pass.
                if (shooter != nullptr) shooter->Target.reset(target);
                currentRotationSpeed = barrelRotationSpeed;
                const glm::vec3 aim = target->transform().position();
                if (engine::GameObject* base = go_baseRotation.get()) {
                    // About the vertical axis only: the aim point at the base's own height.
                    const glm::vec3 from = base->transform().position();
                    // With the aim point straight above or below the base there is no horizontal
                    // direction to face, so the base stays put. A base at (0, 1, 0) with the aim
                    // at (3, 4, 4) looks at (3, 1, 4), which turns it without tilting.
                    if (glm::vec2(aim.x - from.x, aim.z - from.z) != glm::vec2(0))
                        base->transform().lookAt(glm::vec3(aim.x, from.y, aim.z));
                }
                if (engine::GameObject* body = go_GunBody.get()) {
                    // The body looks at the aim point itself, height included, so it also tilts.
                    // Equal positions are skipped because they give no direction.
                    if (aim != body->transform().position()) body->transform().lookAt(aim);
                }
                if (engine::ParticleSystem* flash = muzzelFlash.get();
                    flash != nullptr && !flash->isPlaying())
                    flash->play();
                if (shooter != nullptr) {
                    shooter->Shoot();
                    countEnemyShot();
                }
            }
        }
        // A separate test rather than an else, because stopFiring above may have ended the
        // engagement in this very pass.
        if (!canFire) {
            // Each idle pass removes a share of the speed: at a frame time of 0.02 s the share is
            // 0.2, so 500 drops to 400, then 320. The cap of 1 stops a long frame from driving the
            // speed past zero into reverse.
            currentRotationSpeed += (0 - currentRotationSpeed) * std::min(1.0f, dt * kEaseRate);
            if (engine::ParticleSystem* flash = muzzelFlash.get(); flash != nullptr && flash->isPlaying())
                flash->stop();
            if (engine::AudioSource* source = shootingAudio.get(); source != nullptr && source->isPlaying())
                source->stop();
        }
        co_await engine::WaitForSeconds{FiringRate};
    }
}

} // namespace Structure::ServiceLayer::LandGame::GunsControllers
