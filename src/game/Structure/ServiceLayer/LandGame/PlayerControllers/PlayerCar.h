#pragma once
// The player's car.
//
// It drives forward by a physics velocity that SpeedAndSoundRoutine refreshes every 0.1 s of game
// time, so the body follows a speed change at most 0.1 s late. Lanes are targets in x: every
// frame the car snaps to the target when it is within 1 unit, eases towards it within 5 units,
// and asks for a lateral velocity of 100 beyond that; its height is put back to _currentYAxess
// every frame, which is how flight, death (100 below the road) and revival move it.
//
// Speeds live in the PlayerModel on the same object; the car reads and writes them there.
//
// Acceleration has a single after-callback slot: a new acceleration replaces the running one and
// calls the replaced callback at once. The climb and the descent each have a recorded handle;
// starting either stops both and raises the callbacks of the ones it stopped.

#include "Structure/CoreLayer/Controllers/HealthProgress.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/CoreLayer/Interfaces/Objects/ILane.h"
#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"
#include "Structure/CoreLayer/Iterators/IIterator.h"
#include "Structure/CoreLayer/Models/PlayerModel.h"

#include "Global/rotateTire.h"

#include "engine/Audio.h"
#include "engine/Callback.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace Structure::ServiceLayer::LandGame::PlayerControllers {

class PlayerCar : public engine::Component, public virtual CoreLayer::Interfaces::Objects::IPlayer {
public:
    using IGameController = CoreLayer::Interfaces::Controllers::IGameController;
    using Cue = CoreLayer::Interfaces::Controllers::IAudioController::Cue;
    using LaneIterator = CoreLayer::Iterators::IIterator<engine::Ref<CoreLayer::Interfaces::Objects::ILane>>;

    static constexpr float kFlightHeight = 65;
    static constexpr float kDestroyedHeight = -100;
    static constexpr float kLateralSpeed = 100;

    PlayerCar();
    ~PlayerCar() override;

    // Set in the editor.
    engine::Asset<engine::AudioClip> EngineStartClip;
    engine::Asset<engine::AudioClip> EngineRegularSpeedClip;
    engine::Asset<engine::AudioClip> FlayingClip;
    engine::Asset<engine::AudioClip> DestroyClip;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onUpdate() override;

    // IGameObject
    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }

    // INavigatable: the speeds of the PlayerModel (0 and ignored while there is none).
    [[nodiscard]] float InitialSpeed() const override;
    void InitialSpeed(float value) override;
    [[nodiscard]] float RegularSpeed() const override;
    void RegularSpeed(float value) override;
    [[nodiscard]] float CurrentSpeed() const override;
    [[nodiscard]] float MaxSpeed() const override;
    void MaxSpeed(float value) override;
    [[nodiscard]] float SuperMaxSpeed() const override;
    void SuperMaxSpeed(float value) override;
    /// To the next lane number (smaller x); nothing at the last lane or before Move.
    void TurnLeft() override;
    /// To the previous lane number (larger x); nothing at lane 0 or before Move.
    void TurnRight() override;
    /// Ignored, its callback never called, unless the car is driving.
    void Accelerate(float speed, float seconds, const engine::Action& afterAceelerationAction) override;
    [[nodiscard]] bool CanAccelerate() const override { return _canAccelerate; }

    // IFlayable
    void Flay(float seconds) override;
    void Land(float seconds) override;
    [[nodiscard]] bool CanFlay() const override { return _canFlay; }
    [[nodiscard]] bool CanLand() const override { return _canLand; }
    void AddAfterFlayingAction(const engine::Action& action) override { _afterFlayingObservable.add(action); }
    void RemoveAfterFlayingAction(const engine::Action& action) override {
        _afterFlayingObservable.remove(action);
    }
    void AddAfterLandingAction(const engine::Action& action) override { _afterLandingObservable.add(action); }
    void RemoveAfterLandingAction(const engine::Action& action) override {
        _afterLandingObservable.remove(action);
    }

    // IDestroyable
    [[nodiscard]] bool CanDestroy() const override { return _canDestroy; }
    void CanDestroy(bool value) override { _canDestroy = value; }
    /// Kills the car (it is not removed): the destruction sound, an explosion when asked, the
    /// killed callbacks, and from the next frame the car is held 100 units below the road.
    /// Nothing happens while CanDestroy is false.
    void Destroy(bool explosion) override;

    // IHealthChangable
    void IncreaseHealth(float value) override;
    /// Ignored while CanDestroy is false; an empty bar kills the car with an explosion.
    void DecreaseHealth(float value) override;

    // IRevivable: back to road height at full health.
    void Revive() override;

    // IPlayer
    [[nodiscard]] int PositionIndex() const override { return _positionIndex; }
    void PositionIndex(int value) override { _positionIndex = value; }
    [[nodiscard]] IGameController* GameFactory() const override { return _gameFactory.get(); }
    void GameFactory(IGameController* value) override { _gameFactory.reset(value); }
    void AddKilledAction(const engine::Action& action) override { _playerKilledObservable.add(action); }
    void AddWonAction(const engine::Action& action) override { _playerWonAction.add(action); }
    void AddFinishAction(const engine::Action& action) override { _finishAction.add(action); }
    /// Indestructible from now on; raises the won callbacks.
    void PlayerISWon() override;
    void PlayerIsFinish() override;
    /// Starts driving (once per run). Throws std::logic_error when the game controller, its
    /// lanes or the starting lane are missing.
    void Move(float seconds) override;
    void Stop(float seconds, const engine::Action& afterStopping) override;

    // Read-outs for tests and tools.
    [[nodiscard]] const glm::vec3& LerpPosition() const { return _lerpPosition; }
    [[nodiscard]] float XSpeed() const { return xSpeed; }
    [[nodiscard]] float CurrentYAxess() const { return _currentYAxess; }
    [[nodiscard]] float RegularYAxes() const { return _regularYAxes; }
    [[nodiscard]] bool FlayingFlag() const { return _flayingFlag; }
    [[nodiscard]] float HealthValue() const;
    [[nodiscard]] engine::AudioSource* EngineAudioSource() const { return _engineAudioSource.get(); }
    [[nodiscard]] engine::AudioSource* StartingEngineAudioSource() const {
        return _StartingEngineAudioSource.get();
    }
    [[nodiscard]] engine::AudioSource* DestroyAudioSource() const { return _destroyAudioSource.get(); }
    [[nodiscard]] bool Accelerating() const { return _accelerationHandle.has_value(); }
    [[nodiscard]] bool Climbing() const { return _climbHandle.has_value(); }
    [[nodiscard]] bool Descending() const { return _descentHandle.has_value(); }

private:
    void CurrentSpeed(float value);
    void initializeTurninigVariables();
    void accelerate(float speed, float seconds, const engine::Action& after);
    void stopPreviousLandingAndflayingRoutines();
    /// Plays an event's cue through the game's audio controller (none before the game is set).
    void playCue(Cue cue);
    void setEngineClip(const engine::Asset<engine::AudioClip>& clip);
    void spawnExplosion();

    engine::Routine SpeedAndSoundRoutine(float seconds);
    engine::Routine accelarateRoutine(float speed, float rate);
    engine::Routine flayRoutine(float seconds);
    engine::Routine landRoutine(float seconds);

    engine::Ref<IGameController> _gameFactory;
    int _positionIndex = 0;
    bool _canDestroy = true;
    glm::vec3 _lerpPosition{0};
    std::unique_ptr<LaneIterator> _laneItrator;
    engine::Ref<engine::AudioSource> _StartingEngineAudioSource;
    engine::Ref<engine::AudioSource> _engineAudioSource;
    engine::Ref<engine::AudioSource> _destroyAudioSource;
    bool _flayingFlag = false;
    float _regularYAxes = 0;
    float _currentYAxess = 0;
    float _maxYAxess = kFlightHeight;
    float _destroyedYAccess = kDestroyedHeight;
    float xSpeed = 0;
    engine::Ref<CoreLayer::Models::PlayerModel> _model;
    engine::Ref<CoreLayer::Controllers::HealthProgress> _healthProgress;
    engine::ActionList _playerKilledObservable;
    engine::ActionList _afterFlayingObservable;
    engine::ActionList _afterLandingObservable;
    engine::Action _afterAccelaratingObservable;
    engine::ActionList _playerWonAction;
    engine::ActionList _finishAction;
    bool _canAccelerate = false;
    bool _canFlay = false;
    bool _canLand = false;
    std::optional<engine::RoutineHandle> _accelerationHandle;
    std::optional<engine::RoutineHandle> _climbHandle;
    std::optional<engine::RoutineHandle> _descentHandle;
    engine::Ref<rotateTire> _tyreSpinner;
    engine::Ref<engine::Rigidbody> _body;
};

} // namespace Structure::ServiceLayer::LandGame::PlayerControllers
