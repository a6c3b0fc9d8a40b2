#pragma once
// The behaviour of the speed twins (CarSpeedArrowGift, CarSpeedFireGift): the car speeds up to
// its top speed over 5 s, holds it 5 s and slows back to its regular speed over 5 s, each
// transition seen within 0.1 s of game time; meanwhile it cannot be destroyed and rams what it
// touches. A car that refuses the acceleration skips that phase, so a car that is not driving
// ends the gift within Consume.

#include "Structure/ServiceLayer/LandGame/GiftControllers/CarGiftBase.h"

#include "engine/Routine.h"

namespace Structure::ServiceLayer::LandGame::GiftControllers {

class SpeedUpAndDownGift : public CarGiftBase {
public:
    static constexpr double kPollSeconds = 0.1;
    static constexpr float kPhaseSeconds = 5;

    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override { ram(other); }

    void Consume() override;
    /// The car's after-acceleration callback.
    void accelarated() { _accelarated = true; }

protected:
    engine::Routine SpeedUpAndDownRoutine();

    bool _accelarated = false;
};

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
