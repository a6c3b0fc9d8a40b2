#pragma once
// The wings gift: the speed twins' speed-up, hold and slow-down (polled every 0.25 s), and beside
// it the car takes off over 5 s, stays in the air until the slow-down is over and then lands
// over 5 s. The gift ends (finish) when both routines are done; the car is protected and rams
// what it touches throughout.

#include "Structure/ServiceLayer/LandGame/GiftControllers/CarGiftBase.h"

#include "engine/Routine.h"

#include <mutex>

namespace Structure::ServiceLayer::LandGame::GiftControllers {

class CarSpeedWingsGift final : public CarGiftBase {
public:
    static constexpr double kPollSeconds = 0.25;
    static constexpr float kPhaseSeconds = 5;

    CarSpeedWingsGift() = default;

    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override { ram(other); }

    void Consume() override;
    /// There is no consuming-started notification: the callback is ignored.
    void AddConsumingStartedAction(const engine::Action& /*finishingAction*/) override {}

    void accelarated() { _accelarated = true; }
    void flayed() { _flayed = true; }
    void landed() { _landed = true; }
    /// Ends the gift once both routines are done; before that it does nothing.
    void finish();

private:
    engine::Routine accelerateRoutine();
    engine::Routine flayLandRoutine();
    void releaseCar() override;

    bool _accelarated = false;
    bool _landed = false;
    bool _flayed = false;
    bool _accelerationRoutineFinish = false;
    bool _flayingRoutineFinished = false;
    bool _tookOff = false;
    bool _landingStarted = false;
    // Both routines run on the frame thread, so it is never contended.
    std::mutex _finishLock;
};

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
