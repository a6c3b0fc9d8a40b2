/*
 * Moves the camera after the car from two measured offsets, which Player sets and the raise and
 * zoom calls alter later. The physics step does the following, and the late update only corrects
 * the height. The killed, won and revived events set two flags that decide whether there is a car
 * to follow; a revive lifts the killed flag, while nothing here lifts the won one.
 */
#include "Structure/TopLayer/Controllers/CameraController.h"

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Time.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <exception>

namespace Structure::TopLayer::Controllers {

void registerCameraController(engine::ComponentRegistry& types) {
    types.add<CameraController>("CameraController");
}

namespace {
// Goes the given share of the way: from 2 to 10 by 0.25 gives 4. The clamp keeps a long frame from
// overshooting, as a factor of 1.5 still ends at 10.
float towards(float from, float to, float factor) {
    return from + (to - from) * std::clamp(factor, 0.0f, 1.0f);
}
} // namespace

void CameraController::describe(engine::FieldVisitor& v) {
    v.field("smoothing", smoothing);
    v.field("maxHeightLag", maxHeightLag);
}

// Taken before any following has moved the camera, since this is the height it drifts back to
// after the win.
void CameraController::onCreate() {
    _deafultYPosition = transform().position().y;
}

// Leaves the former controller's lists before joining the new one's, so a replaced controller no
// longer drives the flags. Null only detaches.
void CameraController::GameFactory(IGameController* value) {
    if (IGameController* old = _gameFactory.get(); old != nullptr && old != value) {
        old->PlayerKilledObservable().remove({this, &CameraController::playerKilledAction});
        old->PlayerWonObservable().remove({this, &CameraController::playerWonAction});
        old->PlayerRevivedeObservable().remove({this, &CameraController::playerRevivedAction});
    }
    _gameFactory.reset(value);
    if (value == nullptr) return;
    value->PlayerKilledObservable().add({this, &CameraController::playerKilledAction});
    value->PlayerWonObservable().add({this, &CameraController::playerWonAction});
    value->PlayerRevivedeObservable().add({this, &CameraController::playerRevivedAction});
}

// With the camera at (0, 5, -12) and the car at the origin, the distance is 13 and the height 5,
// so the first followed step sets z to -13. Without a car the earlier offsets stay.
void CameraController::Player(IPlayer* value) {
    _player.reset(value);
    engine::GameObject* car = value != nullptr ? value->GetGameObject() : nullptr;
    if (car == nullptr) return;
    const glm::vec3 camera = transform().position();
    const glm::vec3 carPosition = car->transform().position();
    // The whole distance, not only the z difference: the camera ends up that far behind the car.
    _cameraZdistance = glm::distance(camera, carPosition);
    _cameraYdistance = camera.y - carPosition.y;
}

void CameraController::playerKilledAction(int /*reviveCount*/, bool /*isAdsRemoved*/, int /*costPerRevive*/) {
    _playerIsKilled = true;
}

void CameraController::onFixedUpdate() {
    try {
        follow();
        _stepFailing = false;
    } catch (const std::exception& e) {
        // The camera simply stays put for this step; the next one tries again. A fault that lasts
        // is logged once, not fifty times a second.
        if (!_stepFailing) engine::log().warn("camera step skipped: {}", e.what());
        _stepFailing = true;
    }
}

// The win is tested first because followedCar returns null from then on, which would end the step
// before the drift.
void CameraController::follow() {
    const float ft = static_cast<float>(engine::Time::unscaledDeltaTime());
    const float s = smoothing;
    const glm::vec3 camera = transform().position();

    if (_playerWon) {
        transform().setPosition(
            {towards(camera.x, 0, s * ft), towards(camera.y, _deafultYPosition, s * ft), camera.z});
        return;
    }
    engine::GameObject* car = followedCar();
    if (car == nullptr) return;
    const glm::vec3 c = car->transform().position();
    // Height closes at a quarter of the sideways rate: smoothing 4 and a 0.02 s frame give 0.08
    // sideways but 0.02 upwards. The bound comes last, so slow smoothing cannot exceed the lag.
    const float y = boundHeight(towards(camera.y, c.y + _cameraYdistance, s * ft * 0.25f), *car);
    transform().setPosition({towards(camera.x, c.x, s * ft), y, c.z - _cameraZdistance});
}

void CameraController::onLateUpdate() {
    // The car sets its height in its own update, after this frame's physics steps followed it.
    if (maxHeightLag <= 0) return;
    try {
        engine::GameObject* car = followedCar();
        if (car == nullptr) return;
        glm::vec3 camera = transform().position();
        const float y = boundHeight(camera.y, *car);
        // Exact comparison is enough here, as the clamp hands back an in-range height unchanged.
        if (y == camera.y) return;
        camera.y = y;
        transform().setPosition(camera);
    } catch (const std::exception& e) {
        // As a failing step: the camera stays put, and a lasting fault is logged once.
        if (!_stepFailing) engine::log().warn("camera height bound skipped: {}", e.what());
        _stepFailing = true;
    }
}

engine::GameObject* CameraController::followedCar() const {
    if (_playerWon || _playerIsKilled) return nullptr;
    IPlayer* player = _player.get();
    return player != nullptr ? player->GetGameObject() : nullptr; // none before the car is set
}

// With the car at 3, an offset of 5 and a lag of 2, the aim is 8 and the range 6 to 10, so a
// camera at 4 is lifted to 6.
float CameraController::boundHeight(float y, const engine::GameObject& car) const {
    if (maxHeightLag <= 0) return y;
    const float aim = car.transform().position().y + _cameraYdistance;
    return std::clamp(y, aim - maxHeightLag, aim + maxHeightLag);
}

// The running zoom is stopped first, in either direction; otherwise two routines would change the
// same distance at once.
void CameraController::ZoomIn(float value) {
    _zoomRoutine.stop();
    _zoomRoutine = startRoutine(zoomInRoutine(value));
}

void CameraController::ZoomOut(float value) {
    _zoomRoutine.stop();
    _zoomRoutine = startRoutine(zoomOutRoutine(value));
}

// Whole steps may pass the target by less than one unit: from 10.5 towards 8 it ends at 7.5. A
// distance already at or below the target is left alone.
engine::Routine CameraController::zoomInRoutine(float value) {
    while (_cameraZdistance > value) {
        _cameraZdistance -= 1;
        co_await engine::WaitForSeconds{0.1};
    }
}

engine::Routine CameraController::zoomOutRoutine(float value) {
    while (_cameraZdistance < value) {
        _cameraZdistance += 1;
        co_await engine::WaitForSeconds{0.1};
    }
}

} // namespace Structure::TopLayer::Controllers
