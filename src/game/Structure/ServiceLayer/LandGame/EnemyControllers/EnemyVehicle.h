#pragma once
// What enemy cars and fighting enemies share: speeds kept in their model, the start-up
// acceleration, the height held for ever, health under the vehicle's own lock, death into a group
// of coins flying to the player's car, and destruction with an explosion from the shared pool.
//
// Acceleration moves CurrentSpeed by a fixed step every 0.01 s of game time and stops as soon as
// the gap to the target is at most two steps, without snapping to it: from 0 towards 250 in 0.1 s
// (steps of 25) a car ends at 200. Once a vehicle is being destroyed it ignores damage and further
// destruction.

#include "Structure/CoreLayer/Controllers/HealthProgress.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"

#include "engine/Callback.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <mutex>
#include <optional>

namespace Structure::ServiceLayer::LandGame::EnemyControllers {

class EnemyVehicleCore {
public:
    static constexpr double kAccelerationTick = 0.01;
    static constexpr float kStartUpSeconds = 0.1f;
    static constexpr double kExplosionLifetime = 2;

    EnemyVehicleCore() = default;
    EnemyVehicleCore(const EnemyVehicleCore&) = delete;
    EnemyVehicleCore& operator=(const EnemyVehicleCore&) = delete;

    [[nodiscard]] bool IsDestroyed() const { return _isDestroyed; }
    [[nodiscard]] float Health() const;

protected:
    /// Finds the health bar and the body and remembers the height; `current` is the model's
    /// CurrentSpeed (on `model`, null without one).
    void create(engine::Component& self, engine::Component* model, float* current);
    /// Starts the acceleration routine on `self`, stopping the one still running.
    void accelerate(engine::Component& self, float speed, float seconds);
    /// The model's CurrentSpeed, 0 without a model.
    [[nodiscard]] float currentSpeed() const;
    void currentSpeed(float value);
    /// Takes `value` off the bar under the lock; an empty bar releases the coins and destroys.
    void decreaseHealth(engine::Component& self, float value);
    void increaseHealth(float value);
    /// Marks the vehicle destroyed (once), explodes when asked, and removes the object.
    void destroy(engine::Component& self, bool explosion);
    /// Velocity (0, 0, z) and the height put back, every frame.
    void hold(engine::Component& self, float z);
    /// Counts the vehicle in the run's census as come onto the road (once, before its first frame).
    void countSpawn(engine::Component& self);
    /// The census of the run this vehicle drives in, or none.
    [[nodiscard]] CoreLayer::Helpers::Census* census() const {
        auto* game = _gameController.get();
        return game != nullptr ? game->RunCensus() : nullptr;
    }

    Structure::CoreLayer::Interfaces::Controllers::IGameController* gameController() const {
        return _gameController.get();
    }
    void gameController(Structure::CoreLayer::Interfaces::Controllers::IGameController* value) {
        _gameController.reset(value);
    }

    bool _canDestroy = true;
    bool _isDestroyed = false;
    float _currentYAxess = 0;
    engine::Ref<Structure::CoreLayer::Controllers::HealthProgress> _healthProgress;

private:
    engine::Routine accelarateRoutine(float speed, float rate);
    float* speedSlot() const { return _model ? _current : nullptr; }
    void releaseCoins(engine::Component& self);
    void explode(engine::Component& self);

    engine::Ref<Structure::CoreLayer::Interfaces::Controllers::IGameController> _gameController;
    engine::Ref<engine::Rigidbody> _body;
    std::optional<engine::RoutineHandle> _acceleration;
    engine::Ref<engine::Component> _model;
    float* _current = nullptr;
    std::mutex _lock;
};

} // namespace Structure::ServiceLayer::LandGame::EnemyControllers
