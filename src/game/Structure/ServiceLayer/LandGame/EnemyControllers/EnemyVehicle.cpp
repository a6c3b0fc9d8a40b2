/*
 * Carries an enemy vehicle from spawn to removal: start-up acceleration, steady driving, damage,
 * coins and explosion. create must run first, since it fills the references the other methods use;
 * most of them tolerate a missing part and do less. The current speed lives in the model, where
 * the acceleration routine changes it and the owning component reads it back to pass to hold.
 * Damage that empties the health bar releases coins and then goes through destroy, the same way
 * out that a direct destruction takes.
 */
#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyVehicle.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Controllers/IMoverCoinsLauncher.h"
#include "Structure/Globals.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/ExplosionController.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <cmath>
#include <exception>
#include <limits>

namespace Structure::ServiceLayer::LandGame::EnemyControllers {

using Environment::Controllers::ExplosionController;

// Without a bar this is 0, which decreaseHealth takes for an empty bar.
float EnemyVehicleCore::Health() const {
    auto* bar = _healthProgress.get();
    return bar != nullptr ? bar->GetValue() : 0.0f;
}

float EnemyVehicleCore::currentSpeed() const {
    const float* slot = speedSlot();
    return slot != nullptr ? *slot : 0.0f;
}

void EnemyVehicleCore::currentSpeed(float value) {
    if (float* slot = speedSlot()) *slot = value;
}

void EnemyVehicleCore::create(engine::Component& self, engine::Component* model, float* current) {
    engine::GameObject& object = self.gameObject();
    _model.reset(model);
    // This points into the model itself, so speedSlot hands it out only while the _model reference
    // holds. Go through speedSlot, never through _current directly.
    _current = current;
    if (model == nullptr)
        engine::log().error("the enemy {} has no speed model: it stands still",
                            Structure::ContentFiles::Object(object));
    _healthProgress.reset(object.getComponentInChildren<CoreLayer::Controllers::HealthProgress>(true));
    if (!_healthProgress)
        engine::log().error("the enemy {} has no HealthProgress among its children: one hit destroys it",
                            Structure::ContentFiles::Object(object));
    _body.reset(object.getComponent<engine::Rigidbody>());
    if (!_body)
        engine::log().error("the enemy {} has no Rigidbody: it cannot drive",
                            Structure::ContentFiles::Object(object));
    _currentYAxess = object.transform().position().y;
}

void EnemyVehicleCore::accelerate(engine::Component& self, float speed, float seconds) {
    // The old routine has to stop first, or two would step the same speed towards different
    // targets.
    if (_acceleration) _acceleration->stop();
    _acceleration.reset();
    if (seconds == 0 || !std::isfinite(seconds)) {
        // A step over no time is unbounded (over endless time, nothing): the gap is never more
        // than two such steps, so no step is taken and the speed stays where it is.
        _acceleration = self.startRoutine(accelarateRoutine(speed, std::numeric_limits<float>::infinity()));
        return;
    }
    // The division by 100 turns a change per second into a change per 0.01 s tick, so it must move
    // together with kAccelerationTick. From 200 to 50 in 0.5 s gives -150 / 0.5 / 100 = -3 a tick,
    // and the routine ends at 56, where the gap is two steps. The sign comes from the gap alone,
    // as seconds counts by its size.
    const float rate = (speed - currentSpeed()) / std::fabs(seconds) / 100;
    _acceleration = self.startRoutine(accelarateRoutine(speed, rate));
}

engine::Routine EnemyVehicleCore::accelarateRoutine(float speed, float rate) {
    // The slot is asked for again after every wait, so the routine ends once the model is gone.
    // With the speed already at the target both sides are 0 and no step is taken.
    while (speedSlot() != nullptr && std::fabs(speed - currentSpeed()) > 2 * std::fabs(rate)) {
        currentSpeed(currentSpeed() + rate);
        co_await engine::WaitForSeconds{kAccelerationTick};
    }
    co_await engine::NextFrame{};
}

void EnemyVehicleCore::increaseHealth(float value) {
    if (auto* bar = _healthProgress.get()) bar->Increase(value);
}

void EnemyVehicleCore::decreaseHealth(engine::Component& self, float value) {
    // The lock is held through the coins and the destruction. A std::mutex cannot be taken twice
    // by one thread, so nothing called from here may damage this same vehicle again.
    const std::lock_guard<std::mutex> guard(_lock);
    if (_isDestroyed) return;
    if (auto* bar = _healthProgress.get()) bar->Decrease(value);
    if (Health() > 0) return;
    // Coins are released on this path only; a vehicle destroyed directly, as by a collision,
    // leaves none.
    releaseCoins(self);
    destroy(self, true);
}

// Each failure handled here is logged and returns normally, so the caller still goes on to destroy
// the vehicle.
void EnemyVehicleCore::releaseCoins(engine::Component& self) {
    const std::string& path = Globals::LandGameCoinsUrl();
    engine::GameObject* coins = nullptr;
    try {
        coins = self.resources().load(path);
    } catch (const std::exception& e) {
        engine::log().error("the enemy {} leaves no coins: the coin group '{}' cannot be loaded: {}",
                            Structure::ContentFiles::Object(self.gameObject()), path, e.what());
        return;
    }
    if (coins == nullptr) {
        engine::log().error("the enemy {} leaves no coins: there is no coin group at '{}'",
                            Structure::ContentFiles::Object(self.gameObject()), path);
        return;
    }
    engine::GameObject& clone =
        self.engine().instantiate(*coins, self.gameObject().transform().position(), glm::quat(1, 0, 0, 0));
    auto* launcher = clone.getComponent<CoreLayer::Controllers::IMoverCoinsLauncher>();
    engine::GameObject* player = self.engine().findWithTag("playerCar");
    if (launcher == nullptr || player == nullptr) {
        // Coins that would fly to nothing are not left on the road.
        engine::log().error("the coins of {} have {}", Structure::ContentFiles::Object(self.gameObject()),
                            launcher == nullptr ? "no MoverCoinsLauncher" : "no \"playerCar\" to fly to");
        self.engine().destroy(&clone);
        return;
    }
    launcher->Launch(player);
}

void EnemyVehicleCore::explode(engine::Component& self) {
    try {
        const CoreLayer::Models::ExplosionModel model = ExplosionController::GetExplosion();
        engine::GameObject* templateObject = model.ExplosionObject.get();
        if (templateObject == nullptr) return;
        const glm::vec3 p = self.gameObject().transform().position();
        // Position across and along the road comes from the vehicle, height from the template: a
        // vehicle at (3, 1, 40) and a template at height 0.5 give (3, 0.5, 40).
        const glm::vec3 at{p.x, templateObject->transform().position().y, p.z};
        engine::GameObject& clone =
            self.engine().instantiate(*templateObject, at, self.gameObject().transform().rotation());
        // The clip plays through the game's audio controller, not on the vehicle, which is removed
        // right after this.
        if (auto* game = gameController()) {
            if (auto* audio = game->AudioController(); audio != nullptr && model.ExplosionClip)
                audio->PlayOneShot(model.ExplosionClip);
        }
        self.engine().destroy(&clone, kExplosionLifetime);
    } catch (const Environment::Controllers::ExplosionError& e) {
        engine::log().error("the enemy {} goes without an explosion: {}",
                            Structure::ContentFiles::Object(self.gameObject()), e.what());
    }
}

// The game controller must be set before this runs, or the vehicle is not counted.
void EnemyVehicleCore::countSpawn(engine::Component& self) {
    if (auto* c = census()) c->EnemySpawned(self.gameObject().tag());
}

void EnemyVehicleCore::destroy(engine::Component& self, bool explosion) {
    if (_isDestroyed) return;
    // Set before anything else, so a call that comes back here during the steps below returns at
    // once.
    _isDestroyed = true;
    if (auto* c = census()) {
        // Where it went, seen from the car: a vehicle cleared while beside or ahead of the car was
        // taken from the player's road.
        bool ahead = true;
        // A census is reached through the game controller, so the controller is not null here.
        // With the player's car at z 100, a vehicle at 100 counts as ahead and one at 99 does not;
        // without a car it counts as ahead.
        auto* player = gameController()->Player();
        if (engine::GameObject* car = player != nullptr ? player->GetGameObject() : nullptr)
            ahead = self.transform().position().z >= car->transform().position().z;
        c->EnemyRemoved(self.gameObject().tag(), ahead);
    }
    if (explosion) explode(self);
    self.engine().destroy(&self.gameObject());
}

// Sideways motion is stopped by the velocity alone, and x is not put back. The transform is
// written only when the height has changed.
void EnemyVehicleCore::hold(engine::Component& self, float z) {
    if (auto* body = _body.get()) body->velocity = glm::vec3(0, 0, z);
    engine::Transform& t = self.transform();
    glm::vec3 p = t.position();
    if (p.y != _currentYAxess) {
        p.y = _currentYAxess;
        t.setPosition(p);
    }
}

} // namespace Structure::ServiceLayer::LandGame::EnemyControllers
