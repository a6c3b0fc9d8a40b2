/*
 * Runs the player's car through a drive: start-up, lane changes, speed, flight, damage, death and
 * revival. Move finds the starting lane and starts SpeedAndSoundRoutine, which waits for the
 * starting sound, begins the first acceleration and then keeps passing xSpeed and the current
 * speed to the Rigidbody. Turns set _lerpPosition, flight and death set _currentYAxess, and
 * onUpdate applies both to the transform. Move has to come first, since it sets the flags that
 * Accelerate, Flay and Land test and creates the iterator that turns need.
 */
#include "Structure/ServiceLayer/LandGame/PlayerControllers/PlayerCar.h"

#include "Structure/ContentFiles.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/ExplosionController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace Structure::ServiceLayer::LandGame::PlayerControllers {

void registerPlayerCar(engine::ComponentRegistry& types) {
    types.add<PlayerCar>("PlayerCar");
}

namespace {
constexpr float kSnapGap = 1;
constexpr float kEaseGap = 5;
constexpr float kEaseRate = 5;
constexpr double kSpeedTick = 0.1;
constexpr double kHeightTick = 0.01;
constexpr double kExplosionLifetime = 2;
// The device's buzz on a hit taken and, longer, on the crash that wrecks the car.
constexpr int kHitBuzzMs = 40;
constexpr int kCrashBuzzMs = 250;
} // namespace

PlayerCar::PlayerCar()
    : _playerKilledObservable(engine::Action::noop()), _afterFlayingObservable(engine::Action::noop()),
      _afterLandingObservable(engine::Action::noop()), _afterAccelaratingObservable(engine::Action::noop()),
      _playerWonAction(engine::Action::noop()), _finishAction(engine::Action::noop()) {}

PlayerCar::~PlayerCar() = default;

void PlayerCar::describe(engine::FieldVisitor& v) {
    v.field("EngineStartClip", EngineStartClip);
    v.field("EngineRegularSpeedClip", EngineRegularSpeedClip);
    v.field("FlayingClip", FlayingClip);
    v.field("DestroyClip", DestroyClip);
}

// ---- Creation ----

void PlayerCar::onCreate() {
    engine::GameObject& car = gameObject();

    auto& starting = car.addComponent<engine::AudioSource>();
    starting.setClip(EngineStartClip.value, EngineStartClip.path);
    _StartingEngineAudioSource.reset(&starting);

    auto& engineSource = car.addComponent<engine::AudioSource>();
    engineSource.setClip(EngineRegularSpeedClip.value, EngineRegularSpeedClip.path);
    engineSource.setLoop(true);
    engineSource.setVolume(0.5f);
    _engineAudioSource.reset(&engineSource);

    // The destruction sound must be heard after the run has paused for the death.
    auto& destroySource = car.addComponent<engine::AudioSource>();
    destroySource.ignoreListenerPause = true;
    _destroyAudioSource.reset(&destroySource);

    // The height at which the car was placed counts as road height: landing ends there and Revive
    // returns to it.
    _regularYAxes = _currentYAxess = transform().position().y;

    _model.reset(car.getComponent<CoreLayer::Models::PlayerModel>());
    if (!_model)
        engine::log().error("the car {} has no PlayerModel: its speeds read 0",
                            Structure::ContentFiles::Object(car));
    _healthProgress.reset(car.getComponentInChildren<CoreLayer::Controllers::HealthProgress>(true));
    if (!_healthProgress)
        engine::log().error("the car {} has no HealthProgress: it takes no damage",
                            Structure::ContentFiles::Object(car));
    _body.reset(car.getComponent<engine::Rigidbody>());
    if (!_body)
        engine::log().error("the car {} has no Rigidbody: it cannot move",
                            Structure::ContentFiles::Object(car));

    _tyreSpinner.reset(car.getComponentInChildren<rotateTire>(true));
    if (rotateTire* spinner = _tyreSpinner.get()) spinner->setEnabled(false);
}

// ---- Speeds ----

float PlayerCar::InitialSpeed() const {
    return _model ? _model->InitialSpeed : 0.0f;
}
void PlayerCar::InitialSpeed(float value) {
    if (_model) _model->InitialSpeed = value;
}
float PlayerCar::RegularSpeed() const {
    return _model ? _model->RegularSpeed : 0.0f;
}
void PlayerCar::RegularSpeed(float value) {
    if (_model) _model->RegularSpeed = value;
}
float PlayerCar::CurrentSpeed() const {
    return _model ? _model->CurrentSpeed : 0.0f;
}
void PlayerCar::CurrentSpeed(float value) {
    if (_model) _model->CurrentSpeed = value;
}
float PlayerCar::MaxSpeed() const {
    return _model ? _model->MaxSpeed : 0.0f;
}
void PlayerCar::MaxSpeed(float value) {
    if (_model) _model->MaxSpeed = value;
}
float PlayerCar::SuperMaxSpeed() const {
    return _model ? _model->SupermaxSpeed : 0.0f;
}
void PlayerCar::SuperMaxSpeed(float value) {
    if (_model) _model->SupermaxSpeed = value;
}

// ---- Lanes ----

void PlayerCar::initializeTurninigVariables() {
    IGameController* game = _gameFactory.get();
    if (game == nullptr)
        throw std::logic_error("the car " + Structure::ContentFiles::Object(gameObject()) +
                               " has no game controller");
    auto* lanesController = game->LanesController();
    if (lanesController == nullptr)
        throw std::logic_error("the game controller has no lanes controller for the car " +
                               Structure::ContentFiles::Object(gameObject()));
    const auto& lanes = lanesController->Lanes();
    if (_positionIndex < 0 || std::size_t(_positionIndex) >= lanes.size())
        throw std::logic_error("the car's starting lane " + std::to_string(_positionIndex) +
                               " is not one of the " + std::to_string(lanes.size()) + " lanes");
    _lerpPosition = lanes[std::size_t(_positionIndex)]->GetGameObject()->transform().position();

    auto* factory = game->LaneItratorFactory();
    if (factory == nullptr) throw std::logic_error("the game controller has no lane iterator factory");
    _laneItrator = factory->CreateStraightIterator();
    // The iterator must stand on the starting lane before the first turn, so GetNext runs once
    // more than the index: for index 2 it runs for i = 0, 1 and 2.
    for (int i = 0; i <= _positionIndex; ++i)
        _lerpPosition = _laneItrator->GetNext()->GetGameObject()->transform().position();
}

void PlayerCar::TurnLeft() {
    // The iterator, not _positionIndex, records the lane reached, so PositionIndex keeps giving
    // the starting lane after a turn. The target moves at once, even while the car is still
    // heading for the previous one.
    if (!_laneItrator || !_laneItrator->HasNext()) return;
    _lerpPosition = _laneItrator->GetNext()->GetGameObject()->transform().position();
    playCue(Cue::LaneChange);
}

void PlayerCar::TurnRight() {
    if (!_laneItrator || !_laneItrator->HasPrevious()) return;
    _lerpPosition = _laneItrator->GetPrevious()->GetGameObject()->transform().position();
    playCue(Cue::LaneChange);
}

void PlayerCar::playCue(Cue cue) {
    IGameController* game = _gameFactory.get();
    if (auto* audio = game != nullptr ? game->AudioController() : nullptr) audio->PlayCue(cue);
}

void PlayerCar::onUpdate() {
    glm::vec3 position = transform().position();
    const float x = position.x;
    const float tx = _lerpPosition.x;
    // The magnitudes are compared, not the coordinates: lanes mirrored about x = 0 count as one.
    const float gap = std::abs(std::abs(x) - std::abs(tx));
    // For a target at x = 0: at 12 the car is sent left with -100, at 4 a frame of 0.02 s eases it
    // to 3.6, and at 1 it is put on 0. Both near cases clear xSpeed, or the body would be pushed
    // on past the lane.
    if (gap <= kSnapGap) {
        xSpeed = 0;
        position.x = tx;
    } else if (gap < kEaseGap) {
        xSpeed = 0;
        // The cap of 1 keeps a frame longer than 0.2 s from carrying the car past the lane.
        const float t = std::min(static_cast<float>(engine::Time::deltaTime()) * kEaseRate, 1.0f);
        position.x = x + (tx - x) * t;
    } else if (x > tx) {
        xSpeed = -kLateralSpeed;
    } else if (x < tx) {
        xSpeed = kLateralSpeed;
    }
    position.y = _currentYAxess;
    transform().setPosition(position);
}

// ---- Driving ----

void PlayerCar::Move(float seconds) {
    // This call can throw, so it comes before the routine and the flags: a failed Move leaves the
    // car parked and still refusing to accelerate or fly.
    initializeTurninigVariables();
    startRoutine(SpeedAndSoundRoutine(seconds));
    _canLand = true;
    _canAccelerate = true;
    _canFlay = true;
}

void PlayerCar::Stop(float seconds, const engine::Action& afterStopping) {
    _canLand = false;
    _canAccelerate = false;
    _canFlay = false;
    // The private method is used because Accelerate refuses once its flag is cleared. The callback
    // is captured by value, since the caller's reference may be gone by the time the car stands
    // still. A climb or descent already running goes on.
    accelerate(0, seconds, engine::Action::tracked(this, [afterStopping] { afterStopping(); }));
}

engine::Routine PlayerCar::SpeedAndSoundRoutine(float seconds) {
    _StartingEngineAudioSource->play();
    while (_StartingEngineAudioSource->isPlaying())
        co_await engine::WaitForEndOfFrame{};
    _engineAudioSource->play();
    co_await engine::WaitForSeconds{1};

    accelerate(RegularSpeed(), seconds, engine::Action::noop());
    if (rotateTire* spinner = _tyreSpinner.get()) spinner->setEnabled(true);
    co_await engine::WaitForSeconds{kSpeedTick};

    // The loop has no exit of its own: after Stop it goes on passing the speed, by then falling to
    // 0, to the body.
    for (;;) {
        if (engine::Rigidbody* body = _body.get()) body->velocity = glm::vec3(xSpeed, 0, CurrentSpeed());
        const float regular = RegularSpeed();
        // On the road the pitch is 0.3 at rest, 1.05 at half the regular speed and 1.8 at the full
        // one; the test for 0 avoids a division by zero. In flight it follows the height: 0.3 at 0
        // and 2.0 at 65.
        const float pitch = _flayingFlag ? 0.3f + _currentYAxess / _maxYAxess * 1.7f
                                         : 0.3f + (regular != 0 ? CurrentSpeed() / regular : 0.0f) * 1.5f;
        _engineAudioSource->setPitch(pitch);
        co_await engine::WaitForSeconds{kSpeedTick};
    }
}

// ---- Acceleration ----

void PlayerCar::Accelerate(float speed, float seconds, const engine::Action& afterAceelerationAction) {
    if (!_canAccelerate) return;
    accelerate(speed, seconds, afterAceelerationAction);
}

void PlayerCar::accelerate(float speed, float seconds, const engine::Action& after) {
    const float current = CurrentSpeed();
    // The step per frame is fixed from the length of this one frame: from 0 to 100 over 2 s with a
    // frame of 0.02 s it is 0.02 * 100 / 2 = 1. Later frames do not change it.
    const auto dt = static_cast<float>(engine::Time::deltaTime());
    if (_accelerationHandle) {
        // The slot and the handle are emptied before the replaced callback runs, so a callback
        // that accelerates again starts from a clean state instead of replacing itself for ever.
        engine::RoutineHandle replaced = *std::exchange(_accelerationHandle, std::nullopt);
        const engine::Action replacedAction =
            std::exchange(_afterAccelaratingObservable, engine::Action::noop());
        replaced.stop();
        replacedAction();
        // An acceleration asked for by that callback is replaced by this one in turn.
        if (_accelerationHandle) std::exchange(_accelerationHandle, std::nullopt)->stop();
    }
    _afterAccelaratingObservable = after;
    // With no time to spread over, the speed is reached at the first check.
    const float rate = seconds != 0 ? dt * (speed - current) / std::abs(seconds) : speed - current;
    engine::RoutineHandle handle = startRoutine(accelarateRoutine(speed, rate));
    // A routine that ends inside startRoutine, as with zero seconds, has already cleared its
    // handle. Storing it again would make Accelerating report a change of speed that is over.
    if (handle.running()) _accelerationHandle = handle;
}

engine::Routine PlayerCar::accelarateRoutine(float speed, float rate) {
    // Ending within two steps of the target keeps the speed from stepping over it, and the
    // assignment after the loop closes the rest: with steps of 1 towards 100 the loop ends at 98.
    // The absolute values let slowing down use the same test.
    while (std::abs(speed - CurrentSpeed()) > 2 * std::abs(rate)) {
        // The engine is still starting: the speed waits for it.
        if (!_StartingEngineAudioSource || !_StartingEngineAudioSource->isPlaying())
            CurrentSpeed(CurrentSpeed() + rate);
        co_await engine::WaitForEndOfFrame{};
    }
    CurrentSpeed(speed);
    // The handle and the slot are emptied before the callback runs, so an acceleration started
    // from it does not take this finished one for a running one.
    _accelerationHandle.reset();
    const engine::Action done = std::exchange(_afterAccelaratingObservable, engine::Action::noop());
    done();
}

// ---- Flight ----

void PlayerCar::stopPreviousLandingAndflayingRoutines() {
    // A stopped routine's handle is cleared with it, so its callbacks are raised exactly once.
    if (_descentHandle) {
        // Stopping a descent midway skips the end of landRoutine, so the flight clip and
        // _flayingFlag stay set for the movement that follows.
        std::exchange(_descentHandle, std::nullopt)->stop();
        _afterLandingObservable.raise();
    }
    if (_climbHandle) {
        std::exchange(_climbHandle, std::nullopt)->stop();
        _afterFlayingObservable.raise();
    }
}

void PlayerCar::Flay(float seconds) {
    if (!_canFlay) return;
    stopPreviousLandingAndflayingRoutines();
    engine::RoutineHandle handle = startRoutine(flayRoutine(seconds));
    // A climb that is over at once, because the car is already at flight height, is not recorded;
    // otherwise the next Flay or Land would raise its callbacks again.
    if (handle.running()) _climbHandle = handle;
}

void PlayerCar::Land(float seconds) {
    if (!_canLand) return;
    stopPreviousLandingAndflayingRoutines();
    engine::RoutineHandle handle = startRoutine(landRoutine(seconds));
    if (handle.running()) _descentHandle = handle;
}

void PlayerCar::setEngineClip(const engine::Asset<engine::AudioClip>& clip) {
    if (engine::AudioSource* source = _engineAudioSource.get()) source->setClip(clip.value, clip.path);
}

namespace {
// 50 x seconds steps from road to flight height; a non-positive duration takes one step.
float heightStep(float maxY, float regularY, float seconds) {
    // From 0 to 65 over 2 seconds the step is 65 / 2 / 100 * 2 = 0.65, which makes 100 steps.
    // Climb and descent share this size.
    const float span = maxY - regularY;
    return seconds > 0 ? span / seconds / 100 * 2 : span;
}
} // namespace

engine::Routine PlayerCar::flayRoutine(float seconds) {
    const float step = heightStep(_maxYAxess, _regularYAxes, seconds);
    _flayingFlag = true;
    setEngineClip(FlayingClip);
    if (engine::AudioSource* source = _engineAudioSource.get()) source->play();
    // The car's actual height follows _currentYAxess at the next frame.
    while (transform().position().y < _maxYAxess) {
        _currentYAxess += step;
        co_await engine::WaitForSeconds{kHeightTick};
    }
    // Clearing the handle first lets a callback call Land without this finished climb being
    // stopped and its callbacks raised a second time.
    _climbHandle.reset();
    _afterFlayingObservable.raise();
}

engine::Routine PlayerCar::landRoutine(float seconds) {
    const float step = heightStep(_maxYAxess, _regularYAxes, seconds);
    while (transform().position().y > _regularYAxes) {
        _currentYAxess -= step;
        co_await engine::WaitForSeconds{kHeightTick};
    }
    _descentHandle.reset();
    _afterLandingObservable.raise();
    setEngineClip(EngineRegularSpeedClip);
    _flayingFlag = false;
    if (engine::AudioSource* source = _engineAudioSource.get()) source->play();
}

// ---- Health, death, revival, end of level ----

float PlayerCar::HealthValue() const {
    return _healthProgress ? _healthProgress->GetValue() : 0.0f;
}

void PlayerCar::IncreaseHealth(float value) {
    if (auto* bar = _healthProgress.get()) bar->Increase(value);
}

void PlayerCar::DecreaseHealth(float value) {
    if (!_canDestroy) return;
    auto* bar = _healthProgress.get();
    if (bar == nullptr) return;
    bar->Decrease(value);
    // An empty bar goes to Destroy, which has its own longer buzz, so the short buzz and the cue
    // are kept for hits the car survives. A value of 0 or less gives neither.
    if (bar->GetValue() <= 0)
        Destroy(true);
    else if (value > 0) {
        engine().services().haptics->vibrate(kHitBuzzMs);
        playCue(Cue::HitTaken);
    }
}

void PlayerCar::spawnExplosion() {
    using Environment::Controllers::ExplosionController;
    // A missing explosion must not cost the death: the run still pauses and offers revivals.
    try {
        const CoreLayer::Models::ExplosionModel explosion = ExplosionController::GetExplosion();
        const engine::GameObject* templateObject = explosion.ExplosionObject.get();
        if (templateObject == nullptr) {
            engine::log().error("the car {} got an explosion whose template has been released",
                                Structure::ContentFiles::Object(gameObject()));
            return;
        }
        const glm::vec3 car = transform().position();
        // The height comes from the template, not the car: a car at (10, 65, 200) and a template
        // at height 3 put the explosion at (10, 3, 200).
        const glm::vec3 at(car.x, templateObject->transform().position().y, car.z);
        engine::GameObject& clone = engine().instantiate(*templateObject, at, transform().rotation());
        engine().destroy(&clone, kExplosionLifetime);
    } catch (const Environment::Controllers::ExplosionError& e) {
        engine::log().error("the car {} is killed without an explosion: {}",
                            Structure::ContentFiles::Object(gameObject()), e.what());
    }
}

void PlayerCar::Destroy(bool explosion) {
    if (!_canDestroy) return;
    if (engine::AudioSource* source = _destroyAudioSource.get(); source != nullptr && DestroyClip)
        source->playOneShot(DestroyClip.value);
    // The explosion is placed while the transform still has the car at the spot of the crash; the
    // drop below the road reaches it only in a later onUpdate.
    if (explosion) spawnExplosion();
    engine().services().haptics->vibrate(kCrashBuzzMs);
    _playerKilledObservable.raise();
    _currentYAxess = _destroyedYAccess;
}

void PlayerCar::Revive() {
    // Only height and health are restored here: speed, lane target and the flags for flight and
    // acceleration stay as they were.
    _currentYAxess = _regularYAxes;
    if (auto* bar = _healthProgress.get()) bar->Increase(100);
    playCue(Cue::Revive);
}

void PlayerCar::PlayerISWon() {
    // Cleared before the callbacks run, so damage dealt from one of them no longer reaches the
    // health bar. It holds until CanDestroy(true) is called.
    _canDestroy = false;
    _playerWonAction.raise();
}

void PlayerCar::PlayerIsFinish() {
    // Unlike a win, this leaves _canDestroy as it is.
    _finishAction.raise();
}

} // namespace Structure::ServiceLayer::LandGame::PlayerControllers
