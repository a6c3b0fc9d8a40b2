/*
 * Joins three roles in one component: the engine's callbacks, the shared vehicle behaviour of
 * EnemyVehicleCore, and the IEnemy interface that other code, such as the collision controller,
 * works through. Most interface methods are thin forwards to the core, some of them passing the
 * car itself along. The four configured speeds live in the model, so changing one through a setter
 * changes the model.
 */
#pragma once
// An enemy car: it drives straight down its lane at its own speed (from its EnemyModel), keeps the
// height it was cloned at, and explodes into coins when its health runs out.

#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"
#include "Structure/CoreLayer/Models/EnemyModel.h"
#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyVehicle.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Structure::ServiceLayer::LandGame::EnemyControllers {

class EnemyCar : public engine::Component,
                 public EnemyVehicleCore,
                 public virtual CoreLayer::Interfaces::Objects::IEnemy {
public:
    using IGameController = CoreLayer::Interfaces::Controllers::IGameController;

    EnemyCar() = default;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    // Gives a plain pointer to the object this component sits on; the caller doesn't own it.
    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }

    // INavigatable: the model's speeds.
    [[nodiscard]] float InitialSpeed() const override;
    void InitialSpeed(float value) override;
    [[nodiscard]] float RegularSpeed() const override;
    void RegularSpeed(float value) override;
    [[nodiscard]] float CurrentSpeed() const override { return currentSpeed(); }
    // Goes through the core, not through _model as the other speed setters do.
    void CurrentSpeed(float value) { currentSpeed(value); }
    [[nodiscard]] float MaxSpeed() const override;
    void MaxSpeed(float value) override;
    [[nodiscard]] float SuperMaxSpeed() const override;
    void SuperMaxSpeed(float value) override;
    void TurnLeft() override;
    void TurnRight() override;
    /// The callback is never called.
    void Accelerate(float speed, float seconds, const engine::Action& afterAcelerationAction) override;
    [[nodiscard]] bool CanAccelerate() const override;

    // IDestroyable
    [[nodiscard]] bool CanDestroy() const override { return _canDestroy; }
    void CanDestroy(bool value) override { _canDestroy = value; }
    // The flag is passed on unchanged: false when the car hits another car, true when it hits a
    // barrier it may not pass.
    void Destroy(bool explosion) override { destroy(*this, explosion); }

    // IHealthChangable
    void IncreaseHealth(float value) override { increaseHealth(value); }
    void DecreaseHealth(float value) override { decreaseHealth(*this, value); }

    // IEnemy
    [[nodiscard]] IGameController* GameController() const override { return gameController(); }
    void GameController(IGameController* value) override { gameController(value); }
    [[nodiscard]] bool BarrierPassingPermission() const override { return _barrierPassingPermission; }
    void BarrierPassingPermission(bool value) override { _barrierPassingPermission = value; }

    [[nodiscard]] float CurrentYAxess() const { return _currentYAxess; }

private:
    // Starts as true, so barriers have no effect on a car until this is set to false.
    bool _barrierPassingPermission = true;
    // Found in onCreate and tested before each use, so the accessors may be called while it is
    // empty.
    engine::Ref<CoreLayer::Models::EnemyModel> _model;
};

} // namespace Structure::ServiceLayer::LandGame::EnemyControllers
