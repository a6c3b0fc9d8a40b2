#pragma once
// A fighting enemy: it drives like an enemy car until it has caught sight of the player's car,
// then holds station ahead of it so the guns on it keep the car under fire.
//
// Holding station, every frame: farther than the station distance from the station vehicle it
// drives at that vehicle's RegularSpeed - 25, closer at RegularSpeed + 25 (read anew each frame),
// exactly at the distance its velocity is left as it was. Should the station vehicle be gone, it
// drives at its own speed again.

#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"
#include "Structure/CoreLayer/Models/FightingEnemyModel.h"
#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyVehicle.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Ref.h"

namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers {

class FightingEnemy : public engine::Component,
                      public EnemyControllers::EnemyVehicleCore,
                      public virtual CoreLayer::Interfaces::Objects::IFightingEnemy {
public:
    using IGameController = CoreLayer::Interfaces::Controllers::IGameController;
    using INavigatable = CoreLayer::Interfaces::Helpers::INavigatable;
    static constexpr float kStationSpeedBand = 25;

    FightingEnemy() = default;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    /// What it holds station on (none while free), for tests and tools.
    [[nodiscard]] INavigatable* Station() const { return _navigatableSpeedPind.get(); }

    // INavigatable: the model's speeds.
    [[nodiscard]] float InitialSpeed() const override;
    void InitialSpeed(float value) override;
    [[nodiscard]] float RegularSpeed() const override;
    void RegularSpeed(float value) override;
    [[nodiscard]] float CurrentSpeed() const override { return currentSpeed(); }
    void CurrentSpeed(float value) { currentSpeed(value); }
    [[nodiscard]] float MaxSpeed() const override;
    void MaxSpeed(float value) override;
    [[nodiscard]] float SuperMaxSpeed() const override;
    void SuperMaxSpeed(float value) override;
    void TurnLeft() override;
    void TurnRight() override;
    void Accelerate(float speed, float seconds, const engine::Action& afterAcelerationAction) override;
    [[nodiscard]] bool CanAccelerate() const override;

    // IFlayable: not supported.
    void Flay(float seconds) override;
    void Land(float seconds) override;
    [[nodiscard]] bool CanFlay() const override;
    [[nodiscard]] bool CanLand() const override;
    void AddAfterFlayingAction(const engine::Action& action) override;
    void RemoveAfterFlayingAction(const engine::Action& action) override;
    void AddAfterLandingAction(const engine::Action& action) override;
    void RemoveAfterLandingAction(const engine::Action& action) override;

    // IDestroyable
    [[nodiscard]] bool CanDestroy() const override { return _canDestroy; }
    void CanDestroy(bool value) override { _canDestroy = value; }
    void Destroy(bool explosion) override { destroy(*this, explosion); }

    // IHealthChangable
    void IncreaseHealth(float value) override { increaseHealth(value); }
    void DecreaseHealth(float value) override { decreaseHealth(*this, value); }

    // IFightingEnemy
    void PindSpeed(INavigatable* navigatable, float space) override;
    [[nodiscard]] bool BarrierDestroyingPermission() const override { return _barrierDestroyingPermission; }
    void BarrierDestroyingPermission(bool value) override { _barrierDestroyingPermission = value; }
    [[nodiscard]] IGameController* GameController() const override { return gameController(); }
    void GameController(IGameController* value) override { gameController(value); }

    [[nodiscard]] INavigatable* StationObject() const { return _navigatableSpeedPind.get(); }
    [[nodiscard]] float PindingSpace() const { return _pindingSpace; }
    [[nodiscard]] float CurrentYAxess() const { return _currentYAxess; }

private:
    bool _barrierDestroyingPermission = false;
    engine::Ref<CoreLayer::Models::FightingEnemyModel> _model;
    engine::Ref<INavigatable> _navigatableSpeedPind;
    float _pindingSpace = 0;
    float _stationVelocity = 0;
    bool _stationVelocitySet = false;
};

} // namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers
