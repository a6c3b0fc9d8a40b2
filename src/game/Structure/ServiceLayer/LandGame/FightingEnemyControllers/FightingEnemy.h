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
#include "Structure/ServiceLayer/LandGame/EnemyControllers/OpponentVehicle.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Ref.h"

namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers {

class FightingEnemy : public EnemyControllers::OpponentVehicle<CoreLayer::Interfaces::Objects::IFightingEnemy,
                                                               CoreLayer::Models::FightingEnemyModel> {
public:
    using INavigatable = CoreLayer::Interfaces::Helpers::INavigatable;
    static constexpr float kStationSpeedBand = 25;

    FightingEnemy() = default;

    void onUpdate() override;

    /// What it holds station on (none while free), for tests and tools.
    [[nodiscard]] INavigatable* Station() const { return _navigatableSpeedPind.get(); }

    // IFlayable: not supported.
    void Flay(float seconds) override;
    void Land(float seconds) override;
    [[nodiscard]] bool CanFlay() const override;
    [[nodiscard]] bool CanLand() const override;
    void AddAfterFlayingAction(const engine::Action& action) override;
    void RemoveAfterFlayingAction(const engine::Action& action) override;
    void AddAfterLandingAction(const engine::Action& action) override;
    void RemoveAfterLandingAction(const engine::Action& action) override;

    // IFightingEnemy
    void PindSpeed(INavigatable* navigatable, float space) override;
    [[nodiscard]] bool BarrierDestroyingPermission() const override { return _barrierDestroyingPermission; }
    void BarrierDestroyingPermission(bool value) override { _barrierDestroyingPermission = value; }

    [[nodiscard]] INavigatable* StationObject() const { return _navigatableSpeedPind.get(); }
    [[nodiscard]] float PindingSpace() const { return _pindingSpace; }

private:
    bool _barrierDestroyingPermission = false;
    engine::Ref<INavigatable> _navigatableSpeedPind;
    float _pindingSpace = 0;
    float _stationVelocity = 0;
    bool _stationVelocitySet = false;
};

} // namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers
