/*
 * Lets a missile battery on the same object drive the gift's length. Consume subscribes to the
 * battery and starts it; the battery's finish raises the gift's callbacks at once, while the
 * object itself may stay longer. It is destroyed as soon as no launched rocket still hangs below
 * it, or when the wait runs out. Progress is counted in rockets, so the base class's clock is not
 * used.
 */
#include "Structure/ServiceLayer/LandGame/GiftControllers/CarMissileBatryGift.h"

#include "Structure/ContentFiles.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/FightingGame_old/TracerRocketController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Time.h"

#include <algorithm>

namespace Structure::ServiceLayer::LandGame::GiftControllers {

void registerCarMissileBatryGift(engine::ComponentRegistry& types) {
    types.add<CarMissileBatryGift>("CarMissileBatryGift");
}

void CarMissileBatryGift::onStart() {
    // After Consume: the generator's callback comes first.
    _finishingAction.add(engine::Action::noop());
}

void CarMissileBatryGift::Consume() {
    // The car is not looked up here, so findPlayer cannot set this mark; without it, an early
    // removal would not raise the finished callbacks.
    markConsumed();
    _missileBatteryController.reset(getComponent<MissileBatteryController>());
    MissileBatteryController* battery = _missileBatteryController.get();
    if (battery == nullptr) {
        engine::log().error("the missile gift {} has no MissileBatteryController: it ends at once",
                            Structure::ContentFiles::Object(gameObject()));
        endGift();
        return;
    }
    // Subscribed before the start, so a battery that finishes immediately is still heard.
    battery->FinishedObservable.add({this, &CarMissileBatryGift::allMissilesFinishedAction});
    battery->StartAimAndFire();
}

void CarMissileBatryGift::allMissilesFinishedAction() {
    // A repeated finish signal stops here and cannot start a second waiting routine.
    if (!raiseFinished()) return;
    if (aLaunchedRocketIsOnTheRack()) {
        startRoutine(leaveWhenTheRocketsAreOff());
    } else {
        engine().destroy(&gameObject());
    }
}

float CarMissileBatryGift::RemainingShare() const {
    if (Ended()) return 0;
    const MissileBatteryController* battery = _missileBatteryController.get();
    // An empty rack returns here, which also keeps the division below from a zero total.
    if (battery == nullptr || battery->rokets.empty()) return 1;
    const auto total = static_cast<float>(battery->rokets.size());
    // With 8 rockets and 3 launched the share is 5/8 = 0.625; with all 8 launched it stays at 0.04
    // until the gift has ended.
    return std::clamp((total - static_cast<float>(battery->Launched())) / total, 0.04f, 1.0f);
}

bool CarMissileBatryGift::aLaunchedRocketIsOnTheRack() const {
    const MissileBatteryController* battery = _missileBatteryController.get();
    if (battery == nullptr) return false;
    using GunsControllers::FightingGame_old::TracerRocketController;
    for (const auto& rocket : battery->rokets) {
        engine::GameObject* object = rocket.get();
        if (object == nullptr || object->pendingDestroy()) continue;
        const auto* tracer = object->getComponent<TracerRocketController>();
        // Rockets not launched do not hold the object back; they may go down with it.
        if (tracer == nullptr || !tracer->Launched()) continue;
        // The whole parent chain is walked, since a rocket may hang several levels below the gift.
        for (const engine::GameObject* o = object->parent(); o != nullptr; o = o->parent())
            if (o == &gameObject()) return true;
    }
    return false;
}

engine::Routine CarMissileBatryGift::leaveWhenTheRocketsAreOff() {
    const double until = engine::Time::time() + kRocketsLeaveSeconds;
    // Checked once a frame; the deadline keeps a rocket that never leaves the rack from holding
    // the object for good.
    while (aLaunchedRocketIsOnTheRack() && engine::Time::time() < until)
        co_await engine::NextFrame{};
    engine().destroy(&gameObject());
}

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
