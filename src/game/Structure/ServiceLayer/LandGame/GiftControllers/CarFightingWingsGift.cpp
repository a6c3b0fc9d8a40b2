/*
 * Runs the gift as a single routine that protects the car, lifts it, holds it in the air, lands it
 * and ends. The car's flight callbacks only set flags, which the routine polls between waits. Two
 * more flags record how far the flight got, so that an early removal knows whether a landing is
 * still owed.
 */
#include "Structure/ServiceLayer/LandGame/GiftControllers/CarFightingWingsGift.h"

#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::GiftControllers {

void registerCarFightingWingsGift(engine::ComponentRegistry& types) {
    types.add<CarFightingWingsGift>("CarFightingWingsGift");
}

CarFightingWingsGift::CarFightingWingsGift() {
    _finishingAction.add(engine::Action::noop());
}

void CarFightingWingsGift::Consume() {
    if (findPlayer() == nullptr) {
        endGift();
        return;
    }
    // Three phases of 5 s make 15 s: after 6 s the remaining share is 1 - 6/15 = 0.6. The clock
    // does not end the gift; the routine does.
    startClock(3 * kPhaseSeconds);
    startRoutine(flayAndLandRoutine());
}

void CarFightingWingsGift::removeFlightActions(IPlayer& car) {
    car.RemoveAfterFlayingAction({this, &CarFightingWingsGift::flayed});
    car.RemoveAfterLandingAction({this, &CarFightingWingsGift::landed});
}

engine::Routine CarFightingWingsGift::flayAndLandRoutine() {
    protectCar();
    if (IPlayer* car = _player.get(); car != nullptr && car->CanFlay()) {
        // Both callbacks go in before Flay, so a transition that completes quickly still sets its
        // flag.
        car->AddAfterFlayingAction({this, &CarFightingWingsGift::flayed});
        car->AddAfterLandingAction({this, &CarFightingWingsGift::landed});
        _tookOff = true;
        car->Flay(kPhaseSeconds);
        while (!_flayed)
            co_await engine::WaitForSeconds{kPollSeconds};
        co_await engine::WaitForSeconds{kPhaseSeconds};
    }
    // The car is fetched anew, as the reference may have emptied during the waits.
    if (IPlayer* car = _player.get(); car != nullptr && car->CanLand()) {
        _landingStarted = true;
        car->Land(kPhaseSeconds);
        while (!_landed)
            co_await engine::WaitForSeconds{kPollSeconds};
    }
    if (IPlayer* car = _player.get()) removeFlightActions(*car);
    endGift();
}

void CarFightingWingsGift::releaseCar() {
    IPlayer* car = _player.get();
    if (car == nullptr) return;
    removeFlightActions(*car);
    // A car left in the air would fly on for ever: bring it down.
    if (_tookOff && !_landingStarted && car->CanLand()) car->Land(kPhaseSeconds);
}

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
