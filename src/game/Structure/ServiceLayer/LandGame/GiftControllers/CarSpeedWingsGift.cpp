/*
 * Runs two routines side by side, one for the car's speed and one for its flight, each polling
 * flags that the car's callbacks set. The speed routine also protects the car, and its completion
 * flag is what lets the flight routine begin the landing. Each routine sets its own flag and calls
 * finish, and the later one ends the gift. If a car cannot do a step, the routine skips it and
 * still reports completion.
 */
#include "Structure/ServiceLayer/LandGame/GiftControllers/CarSpeedWingsGift.h"

#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::GiftControllers {

void registerCarSpeedWingsGift(engine::ComponentRegistry& types) {
    types.add<CarSpeedWingsGift>("CarSpeedWingsGift");
}

void CarSpeedWingsGift::onCreate() {
    _finishingAction.add(engine::Action::noop());
}

void CarSpeedWingsGift::Consume() {
    if (findPlayer() == nullptr) {
        endGift();
        return;
    }
    // Take-off with the speed-up, the hold and the slow-down in the air, then the landing.
    startClock(4 * kPhaseSeconds);
    // If this routine completes at once, its call to finish does nothing, because the flight flag
    // is still false.
    startRoutine(accelerateRoutine());
    startRoutine(flayLandRoutine());
}

engine::Routine CarSpeedWingsGift::accelerateRoutine() {
    protectCar();
    if (IPlayer* car = _player.get(); car != nullptr && car->CanAccelerate()) {
        car->Accelerate(car->SuperMaxSpeed(), kPhaseSeconds, {this, &CarSpeedWingsGift::accelarated});
        while (!_accelarated)
            co_await engine::WaitForSeconds{kPollSeconds};
        co_await engine::WaitForSeconds{kPhaseSeconds};
    }
    if (IPlayer* car = _player.get(); car != nullptr && car->CanAccelerate()) {
        // Both speed changes share this flag. Left true from the speed-up, it would end the second
        // wait at once; it is cleared before Accelerate so that a quick callback is not wiped out.
        _accelarated = false;
        car->Accelerate(car->RegularSpeed(), kPhaseSeconds, {this, &CarSpeedWingsGift::accelarated});
        while (!_accelarated)
            co_await engine::WaitForSeconds{kPollSeconds};
    }
    // Must be set before finish, which reads it; it also frees a flight routine waiting in the
    // air.
    _accelerationRoutineFinish = true;
    finish();
}

engine::Routine CarSpeedWingsGift::flayLandRoutine() {
    if (IPlayer* car = _player.get(); car != nullptr && car->CanFlay()) {
        car->AddAfterFlayingAction({this, &CarSpeedWingsGift::flayed});
        car->AddAfterLandingAction({this, &CarSpeedWingsGift::landed});
        _tookOff = true;
        car->Flay(kPhaseSeconds);
        while (!_flayed)
            co_await engine::WaitForSeconds{kPollSeconds};
        // Speed-up, hold and slow-down take about 5 s each, so the landing starts near 15 s and
        // ends near 20 s, matching the clock.
        while (!_accelerationRoutineFinish)
            co_await engine::WaitForSeconds{kPollSeconds};
    }
    if (IPlayer* car = _player.get(); car != nullptr && car->CanLand()) {
        _landingStarted = true;
        car->Land(kPhaseSeconds);
        while (!_landed)
            co_await engine::WaitForSeconds{kPollSeconds};
    }
    if (IPlayer* car = _player.get()) {
        // The callbacks point at this gift, so they are taken off the car before finish can
        // destroy it.
        car->RemoveAfterFlayingAction({this, &CarSpeedWingsGift::flayed});
        car->RemoveAfterLandingAction({this, &CarSpeedWingsGift::landed});
    }
    _flayingRoutineFinished = true;
    finish();
}

void CarSpeedWingsGift::finish() {
    // The lock is held through endGift, so a finished callback must not call finish on this gift:
    // std::mutex is not recursive.
    const std::lock_guard<std::mutex> hold(_finishLock);
    if (_accelerationRoutineFinish && _flayingRoutineFinished) endGift();
}

void CarSpeedWingsGift::releaseCar() {
    IPlayer* car = _player.get();
    if (car == nullptr) return;
    car->RemoveAfterFlayingAction({this, &CarSpeedWingsGift::flayed});
    car->RemoveAfterLandingAction({this, &CarSpeedWingsGift::landed});
    // A car left in the air would fly on for ever: bring it down.
    if (_tookOff && !_landingStarted && car->CanLand()) car->Land(kPhaseSeconds);
}

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
