#pragma once
// A tracking rocket of a missile battery.
//
// Launched, it flies straight along its facing (still riding with its rack) until TimeTillTrack,
// then leaves the rack, speeds up a hundredfold and turns eighty times harder towards its target's
// aim point, by spherical interpolation with the factor frame time × LookSpeed (at most 1). It
// strikes when it comes within DistanceTillStopLooking of the target or touches it: 100 points off
// the target vehicle's health, once. It is removed at the end of the frame in which it strikes,
// runs past TimeTillExpire, or finds its target gone (a target destroyed in that very frame counts
// as gone: no damage is dealt to it).

#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"

#include "engine/Audio.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Structure::ServiceLayer::LandGame::GunsControllers::FightingGame_old {

class TracerRocketController : public engine::Component {
public:
    static constexpr float kStrikeDamage = 100;
    static constexpr float kTrackingSpeedFactor = 100;
    static constexpr int kTrackingLookFactor = 80;

    // Set in the editor unless a start value is given.
    float Speed = 0;
    int LookSpeed = 0;
    float TimeTillTrack = 0;
    float Timer = 0;
    float DistanceTillStopLooking = 0;
    float CalculatedDistance = 0;
    glm::vec3 targetPosition{0};
    engine::Ref<engine::GameObject> TargetObject;
    glm::quat targetRotation{1, 0, 0, 0};
    bool stopTurning = false;
    int TimeTillExpire = 0;
    bool Die = false;
    engine::Ref<engine::GameObject> fireParticle;
    bool secondSoundIsPlayed = false;
    engine::Ref<engine::AudioSource> MissleAudioSource;
    engine::Asset<engine::AudioClip> MissleStartedClip;
    engine::Asset<engine::AudioClip> MissleLaunchedClip;

    TracerRocketController() = default;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;

    /// Lights the flame, plays the start sound and starts the flight.
    void Launch();

    [[nodiscard]] bool Launched() const { return _launched; }
    [[nodiscard]] bool Tracking() const { return _tracking; }
    [[nodiscard]] int Strikes() const { return _strikes; }

private:
    engine::Routine LaunchRoutine();
    /// The target if it still exists (and is not being removed this frame).
    [[nodiscard]] engine::GameObject* liveTarget() const;
    void strike(engine::GameObject& target);

    bool _launched = false;
    bool _tracking = false;
    bool _removing = false;
    int _strikes = 0;
    /// The game controller of the car that launched it (for the run's census).
    engine::Ref<CoreLayer::Interfaces::Controllers::IGameController> _game;
    [[nodiscard]] CoreLayer::Helpers::Census* runCensus() const {
        auto* game = _game.get();
        return game != nullptr ? game->RunCensus() : nullptr;
    }
};

} // namespace Structure::ServiceLayer::LandGame::GunsControllers::FightingGame_old
