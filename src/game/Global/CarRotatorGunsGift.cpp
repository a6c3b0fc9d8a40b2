/*
 * Consume marks the gift used, starts its clock and launches a routine that waits the same
 * kSeconds and then calls endGift(), so clock and ending share one length.
 */
#include "Global/CarRotatorGunsGift.h"

#include "engine/Registry.h"

void registerCarRotatorGunsGift(engine::ComponentRegistry& types) {
    types.add<CarRotatorGunsGift>("CarRotatorGunsGift");
}

void CarRotatorGunsGift::onStart() {
    // After Consume: the generator's callback comes first.
    _finishingAction.add(engine::Action::noop());
}

void CarRotatorGunsGift::Consume() {
    markConsumed();
    startClock(kSeconds);
    startRoutine(destroyRoutine());
}

engine::Routine CarRotatorGunsGift::destroyRoutine() {
    co_await engine::WaitForSeconds{kSeconds};
    endGift();
}
