/*
 * Launches the rockets of a rack in sequence from one routine, which shares targetObject with the
 * trigger callback. The callback stores the aim point of an entering enemy, and the routine hands
 * it to the next rocket and clears it. Polling waits hold the sequence until both a target and a
 * free turn are there.
 */
#include "Structure/ServiceLayer/LandGame/GunsControllers/FightingGame_old/MissileBatteryController.h"

#include "Structure/CoreLayer/Helpers/CenterPoint.h"

#include "engine/Physics.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::GunsControllers::FightingGame_old {

void registerMissileBatteryController(engine::ComponentRegistry& types) {
    types.add<MissileBatteryController>("MissileBatteryController",
                                        {{"StartAimAndFire", &MissileBatteryController::StartAimAndFire}});
}

namespace {
// An object marked for removal already counts as gone, though its reference is not null yet.
bool gone(const engine::GameObject* o) {
    return o == nullptr || o->pendingDestroy();
}
} // namespace

void MissileBatteryController::describe(engine::FieldVisitor& v) {
    v.field("rokets", rokets);
    v.field("fireRate", fireRate);
    v.field("EnemyTag", EnemyTag);
}

// The latest enemy to enter replaces the one stored before; one without a CenterPoint leaves the
// stored target as it was. Entries are also recorded before the sequence is started.
void MissileBatteryController::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(EnemyTag)) return;
    if (auto* marker = other.gameObject().root().getComponentInChildren<CoreLayer::Helpers::CenterPoint>())
        targetObject.reset(&marker->gameObject());
}

void MissileBatteryController::StartAimAndFire() {
    if (_routine.running()) return; // one firing sequence at a time
    _routine = startRoutine(AimAndFireRoutine());
}

engine::Routine MissileBatteryController::AimAndFireRoutine() {
    for (std::size_t i = 0; i < rokets.size(); ++i) {
        for (;;) {
            while (gone(targetObject.get()))
                co_await engine::WaitForSeconds{kTargetPoll};
            if (i > 0)
                while (!gone(rokets[i - 1].get()))
                    co_await engine::WaitForSeconds{kPreviousRocketPoll};
            // The target may have gone while the previous rocket flew: wait for a new one.
            if (!gone(targetObject.get())) break;
        }
        engine::GameObject* rocket = rokets[i].get();
        if (auto* controller = rocket != nullptr ? rocket->getComponent<TracerRocketController>() : nullptr) {
            // The rocket needs its target before Launch, and keeps its own reference when the
            // battery's is cleared below.
            controller->TargetObject = targetObject;
            controller->Launch();
            ++_launched;
        }
        // Cleared even when the slot was empty, so the next rocket needs a fresh entry into the
        // trigger.
        targetObject.reset();
        co_await engine::WaitForSeconds{fireRate};
    }
    _finished = true;
    FinishedObservable.raise();
}

} // namespace Structure::ServiceLayer::LandGame::GunsControllers::FightingGame_old
