/*
 * Consume starts the clock and the routine together, both for kSeconds; once the routine's wait is
 * over, it calls endGift(), which ends the gift.
 */
#include "Global/CarTowGunsGift.h"

#include "engine/Registry.h"

void registerCarTowGunsGift(engine::ComponentRegistry& types) {
    types.add<CarTowGunsGift>("CarTowGunsGift");
}

void CarTowGunsGift::onStart() {
    // After Consume: the generator's callback comes first.
    _finishingAction.add(engine::Action::noop());
}

void CarTowGunsGift::Consume() {
    markConsumed();
    startClock(kSeconds);
    startRoutine(destroyRoutine());
}

engine::Routine CarTowGunsGift::destroyRoutine() {
    co_await engine::WaitForSeconds{kSeconds};
    endGift();
}
