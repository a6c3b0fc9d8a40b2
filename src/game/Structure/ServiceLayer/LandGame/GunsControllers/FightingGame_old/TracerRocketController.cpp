/*
 * Flies one rocket from launch to removal in a per-frame routine: straight ahead first, then
 * turning towards its target. Contact and distance both lead to strike, which deals the damage and
 * sets Die; the routine sees Die and removes the object. The run's census is taken at launch and
 * told of the launch and the strike.
 */
#include "Structure/ServiceLayer/LandGame/GunsControllers/FightingGame_old/TracerRocketController.h"

#include "Structure/CoreLayer/Interfaces/Helpers/IHealthChangable.h"
#include "Structure/ServiceLayer/LandGame/SharedControllers/RunCensusOf.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Registry.h"
#include "engine/Time.h"

#include <algorithm>

namespace Structure::ServiceLayer::LandGame::GunsControllers::FightingGame_old {

void registerTracerRocketController(engine::ComponentRegistry& types) {
    types.add<TracerRocketController>("TracerRocketController");
}

void TracerRocketController::describe(engine::FieldVisitor& v) {
    v.field("Speed", Speed);
    v.field("LookSpeed", LookSpeed);
    v.field("TimeTillTrack", TimeTillTrack);
    v.field("Timer", Timer);
    v.field("DistanceTillStopLooking", DistanceTillStopLooking);
    v.field("TargetObject", TargetObject);
    v.field("TimeTillExpire", TimeTillExpire);
    v.field("fireParticle", fireParticle);
    v.field("MissleStartedClip", MissleStartedClip);
    v.field("MissleLaunchedClip", MissleLaunchedClip);
}

void TracerRocketController::onCreate() {
    MissleAudioSource.reset(&gameObject().addComponent<engine::AudioSource>());
}

// The root is checked too because the target may be a point on a vehicle: the vehicle can be
// marked for removal while the point itself is not.
engine::GameObject* TracerRocketController::liveTarget() const {
    engine::GameObject* target = TargetObject.get();
    if (target == nullptr || target->pendingDestroy() || target->root().pendingDestroy()) return nullptr;
    return target;
}

void TracerRocketController::Launch() {
    // A second call would start a second routine, moving the rocket twice per frame and counting
    // it twice.
    if (_launched) return;
    _launched = true;
    // The rocket leaves the car: the run it counts in is taken now.
    _game.reset(SharedControllers::GameControllerOf(gameObject()));
    if (auto* census = runCensus()) census->RocketLaunched();
    if (engine::GameObject* flame = fireParticle.get()) flame->setActive(true);
    if (engine::AudioSource* source = MissleAudioSource.get(); source != nullptr && MissleStartedClip)
        source->playOneShot(MissleStartedClip.value);
    startRoutine(LaunchRoutine());
}

void TracerRocketController::strike(engine::GameObject& target) {
    if (_strikes > 0) return; // one strike per rocket, whether by contact or by distance
    ++_strikes;
    stopTurning = true;
    if (auto* census = runCensus()) census->RocketStruck();
    // Health is looked up on the root, since the target is usually a point below it. A target
    // without health still uses up the strike.
    if (auto* health = target.root().getComponent<CoreLayer::Interfaces::Helpers::IHealthChangable>()) {
        using Census = CoreLayer::Helpers::Census;
        // The scope object must be alive while DecreaseHealth runs, so that what the damage causes
        // is put down to gifts; it ends with this block.
        const Census::CauseScope cause(SharedControllers::RunCensusOf(target), Census::Cause::Gifts);
        health->DecreaseHealth(kStrikeDamage);
    }
    engine::log().info("The Tracer Has Been Termniated Successfully Hitting the Specified Target: <{}>",
                       target.name());
    Die = true;
}

void TracerRocketController::onTriggerEnter(engine::Collider& other) {
    // Contacts before launch, while the rocket sits in its rack, and after its removal has been
    // ordered do nothing. Only the target object itself counts, not other parts of the same
    // vehicle.
    if (!_launched || _removing) return;
    engine::GameObject* target = liveTarget();
    if (target == nullptr || &other.gameObject() != target) return;
    strike(*target);
}

// One pass per frame: advance the clock, move, turn, test for a strike, then test for removal.
// Timer begins at its content value, so a value above zero brings tracking and expiry forward.
engine::Routine TracerRocketController::LaunchRoutine() {
    for (;;) {
        const auto dt = static_cast<float>(engine::Time::deltaTime());
        Timer += dt;
        engine::GameObject* target = liveTarget();
        if (target != nullptr) targetPosition = target->transform().position();
        if (Timer > static_cast<float>(TimeTillExpire)) Die = true;
        engine::Transform& t = transform();
        // Measured before this frame's move, so the strike test below uses the distance at the
        // start of the pass.
        CalculatedDistance = glm::distance(t.position(), targetPosition);
        t.translate(glm::vec3(0, 0, Speed * dt), engine::Space::Self);
        if (Timer > TimeTillTrack) {
            if (!secondSoundIsPlayed) {
                if (engine::AudioSource* source = MissleAudioSource.get();
                    source != nullptr && MissleLaunchedClip)
                    source->playOneShot(MissleLaunchedClip.value);
                secondSoundIsPlayed = true;
            }
            // Leaving the rack is what speeds the rocket up: one that has no rack above it any more
            // keeps its speed and turning.
            if (!_tracking) {
                // Set whether or not there is a parent, so the factors are applied at most once. A
                // Speed of 0.5 becomes 50 and a LookSpeed of 1 becomes 80.
                _tracking = true;
                if (t.parent() != nullptr) {
                    t.setParent(nullptr, true);
                    LookSpeed *= kTrackingLookFactor;
                    Speed *= kTrackingSpeedFactor;
                }
            }
            if (!stopTurning) {
                const glm::vec3 to = targetPosition - t.position();
                // A target at the rocket's own position gives no direction, and normalizing a zero
                // vector would yield an invalid rotation.
                if (glm::dot(to, to) > 1e-8f) {
                    targetRotation = engine::Transform::lookRotation(glm::normalize(to));
                    // The factor is the share of the remaining angle turned this frame: with
                    // LookSpeed 80 and a 0.01 s frame it is 0.8, and from 0.0125 s on the cap of 1
                    // makes the rocket face its target at once.
                    t.setRotation(engine::Transform::slerp(
                        t.rotation(), targetRotation, std::min(1.0f, dt * static_cast<float>(LookSpeed))));
                }
            }
        }
        // Comes before the removal test so that a strike by distance, which sets Die, removes the
        // rocket in the same pass. A rocket that expires in this pass can still strike.
        if (target != nullptr && CalculatedDistance <= DistanceTillStopLooking) strike(*target);
        if (target == nullptr || Die) {
            _removing = true;
            engine().destroy(&gameObject());
            co_return;
        }
        co_await engine::WaitForEndOfFrame{};
    }
}

} // namespace Structure::ServiceLayer::LandGame::GunsControllers::FightingGame_old
