#pragma once
// An enemy car: it drives straight down its lane at its own speed (from its EnemyModel), keeps the
// height it was cloned at, and explodes into coins when its health runs out.

#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"
#include "Structure/CoreLayer/Models/EnemyModel.h"
#include "Structure/ServiceLayer/LandGame/EnemyControllers/OpponentVehicle.h"

namespace Structure::ServiceLayer::LandGame::EnemyControllers {

class EnemyCar
    : public OpponentVehicle<CoreLayer::Interfaces::Objects::IEnemy, CoreLayer::Models::EnemyModel> {
public:
    EnemyCar() = default;

    // IEnemy
    [[nodiscard]] bool BarrierPassingPermission() const override { return _barrierPassingPermission; }
    void BarrierPassingPermission(bool value) override { _barrierPassingPermission = value; }

private:
    bool _barrierPassingPermission = true;
};

} // namespace Structure::ServiceLayer::LandGame::EnemyControllers
