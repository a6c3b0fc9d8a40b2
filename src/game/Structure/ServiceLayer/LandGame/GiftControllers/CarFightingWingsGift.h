#pragma once
// The fighting wings: the car takes off over 5 s, stays 5 s in the air and lands over 5 s, each
// transition seen within 0.25 s of game time; meanwhile it cannot be destroyed and rams what it
// touches. The car's speed is not changed. A car that can neither fly nor land ends the gift
// within Consume.

#include "Structure/ServiceLayer/LandGame/GiftControllers/CarGiftBase.h"

#include "engine/Routine.h"

namespace Structure::ServiceLayer::LandGame::GiftControllers {

class CarFightingWingsGift final : public CarGiftBase {
public:
    static constexpr double kPollSeconds = 0.25;
    static constexpr float kPhaseSeconds = 5;

    CarFightingWingsGift();

    void onTriggerEnter(engine::Collider& other) override { ram(other); }

    void Consume() override;
    /// There is no consuming-started notification: the callback is ignored.
    void AddConsumingStartedAction(const engine::Action& /*finishingAction*/) override {}

    void flayed() { _flayed = true; }
    void landed() { _landed = true; }

private:
    engine::Routine flayAndLandRoutine();
    void releaseCar() override;
    void removeFlightActions(IPlayer& car);

    bool _landed = false;
    bool _flayed = false;
    bool _tookOff = false;
    bool _landingStarted = false;
};

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
