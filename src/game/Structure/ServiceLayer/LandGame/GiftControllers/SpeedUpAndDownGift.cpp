/*
 * Runs the whole gift as one routine that asks the car for a speed, then polls _accelarated until
 * the car's callback sets it.
 */
#include "Structure/ServiceLayer/LandGame/GiftControllers/SpeedUpAndDownGift.h"

namespace Structure::ServiceLayer::LandGame::GiftControllers {

void SpeedUpAndDownGift::onCreate() {
    _finishingAction.add(engine::Action::noop());
}

void SpeedUpAndDownGift::Consume() {
    if (findPlayer() == nullptr) {
        endGift();
        return;
    }
    // Three phases of 5 s give the clock 15 s; time lost to polling is not included.
    startClock(3 * kPhaseSeconds);
    startRoutine(SpeedUpAndDownRoutine());
}

engine::Routine SpeedUpAndDownGift::SpeedUpAndDownRoutine() {
    protectCar();
    if (IPlayer* car = _player.get(); car != nullptr && car->CanAccelerate()) {
        car->Accelerate(car->SuperMaxSpeed(), kPhaseSeconds, {this, &SpeedUpAndDownGift::accelarated});
        while (!_accelarated)
            co_await engine::WaitForSeconds{kPollSeconds};
        co_await engine::WaitForSeconds{kPhaseSeconds};
    }
    if (IPlayer* car = _player.get(); car != nullptr && car->CanAccelerate()) {
        // Still true after a speed-up; left so, the wait below would end at once and the gift with
        // it.
        _accelarated = false;
        car->Accelerate(car->RegularSpeed(), kPhaseSeconds, {this, &SpeedUpAndDownGift::accelarated});
        while (!_accelarated)
            co_await engine::WaitForSeconds{kPollSeconds};
    }
    endGift();
}

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
