#pragma once
// An opponent vehicle component with its contract (IEnemy, IFightingEnemy) and its speed model:
// what an enemy car and a fighting enemy are alike in. The speeds live in the model (0 without
// one), the vehicle starts up to its RegularSpeed on its first frame and then drives straight at
// its current speed; turning and CanAccelerate are not supported (NotImplementedError), and the
// callback given to Accelerate is never called. A kind that drives otherwise overrides onUpdate.

#include "Structure/CoreLayer/Interfaces/NotImplementedError.h"
#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyVehicle.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Structure::ServiceLayer::LandGame::EnemyControllers {

template <class Contract, class Model>
class OpponentVehicle : public engine::Component, public EnemyVehicleCore, public virtual Contract {
public:
    using IGameController = CoreLayer::Interfaces::Controllers::IGameController;

    void onCreate() override {
        _model.reset(gameObject().template getComponent<Model>());
        Model* model = _model.get();
        create(*this, model, model != nullptr ? &model->CurrentSpeed : nullptr);
    }
    void onStart() override {
        countSpawn(*this);
        Accelerate(RegularSpeed(), kStartUpSeconds, {});
    }
    void onUpdate() override { hold(*this, CurrentSpeed()); }

    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }

    // INavigatable: the model's speeds.
    [[nodiscard]] float InitialSpeed() const override { return _model ? _model->InitialSpeed : 0.0f; }
    void InitialSpeed(float value) override {
        if (_model) _model->InitialSpeed = value;
    }
    [[nodiscard]] float RegularSpeed() const override { return _model ? _model->RegularSpeed : 0.0f; }
    void RegularSpeed(float value) override {
        if (_model) _model->RegularSpeed = value;
    }
    [[nodiscard]] float CurrentSpeed() const override { return currentSpeed(); }
    void CurrentSpeed(float value) { currentSpeed(value); }
    [[nodiscard]] float MaxSpeed() const override { return _model ? _model->MaxSpeed : 0.0f; }
    void MaxSpeed(float value) override {
        if (_model) _model->MaxSpeed = value;
    }
    [[nodiscard]] float SuperMaxSpeed() const override { return _model ? _model->SupermaxSpeed : 0.0f; }
    void SuperMaxSpeed(float value) override {
        if (_model) _model->SupermaxSpeed = value;
    }
    void TurnLeft() override { throw CoreLayer::Interfaces::NotImplementedError(); }
    void TurnRight() override { throw CoreLayer::Interfaces::NotImplementedError(); }
    void Accelerate(float speed, float seconds, const engine::Action& /*afterAcelerationAction*/) override {
        accelerate(*this, speed, seconds);
    }
    [[nodiscard]] bool CanAccelerate() const override { throw CoreLayer::Interfaces::NotImplementedError(); }

    // IDestroyable
    [[nodiscard]] bool CanDestroy() const override { return _canDestroy; }
    void CanDestroy(bool value) override { _canDestroy = value; }
    void Destroy(bool explosion) override { destroy(*this, explosion); }

    // IHealthChangable
    void IncreaseHealth(float value) override { increaseHealth(value); }
    void DecreaseHealth(float value) override { decreaseHealth(*this, value); }

    // The contract's game controller, set by the generator on each clone.
    [[nodiscard]] IGameController* GameController() const override { return gameController(); }
    void GameController(IGameController* value) override { gameController(value); }

    [[nodiscard]] float CurrentYAxess() const { return _currentYAxess; }

protected:
    OpponentVehicle() = default;

private:
    engine::Ref<Model> _model;
};

} // namespace Structure::ServiceLayer::LandGame::EnemyControllers
