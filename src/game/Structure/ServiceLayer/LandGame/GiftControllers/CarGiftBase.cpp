#include "Structure/ServiceLayer/LandGame/GiftControllers/CarGiftBase.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Interfaces/Objects/IBarrier.h"
#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"
#include "Structure/ServiceLayer/LandGame/SharedControllers/RunCensusOf.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Time.h"

#include <algorithm>
#include <utility>

namespace Structure::ServiceLayer::LandGame::GiftControllers {

namespace {
// The ring never reads empty while the gift still works (its end may come a little late).
constexpr float kLeastShownShare = 0.04f;

template <class Contract>
Contract* onRoot(engine::GameObject& object, const char* contract, const char* tag) {
    auto* found = object.root().getComponent<Contract>();
    if (found == nullptr)
        engine::log().error("the object {} is tagged \"{}\" but its root has no {}",
                            Structure::ContentFiles::Object(object), tag, contract);
    return found;
}
} // namespace

void CarGiftBase::Destroy(bool /*explosion*/) {
    engine().destroy(&gameObject());
}

CarGiftBase::IPlayer* CarGiftBase::findPlayer() {
    markConsumed();
    _player.reset(gameObject().getComponentInParent<IPlayer>());
    if (!_player)
        engine::log().error("the car gift {} is not on a player car: it ends at once",
                            Structure::ContentFiles::Object(gameObject()));
    return _player.get();
}

void CarGiftBase::startClock(double seconds) {
    _consumedAt = engine::Time::time();
    _nominalSeconds = seconds;
}

float CarGiftBase::RemainingShare() const {
    if (_ended) return 0;
    if (_nominalSeconds <= 0) return 1;
    const double elapsed = engine::Time::time() - _consumedAt;
    return std::clamp(static_cast<float>(1 - elapsed / _nominalSeconds), kLeastShownShare, 1.0f);
}

void CarGiftBase::protectCar() {
    IPlayer* car = _player.get();
    if (car == nullptr) return;
    car->CanDestroy(false);
    if (!_protecting) car->AddWonAction({this, &CarGiftBase::playerWon});
    _protecting = true;
}

void CarGiftBase::unprotectCar() {
    if (!std::exchange(_protecting, false)) return;
    // After the win line the car stays indestructible for the rest of the run.
    if (IPlayer* car = _player.get(); car != nullptr && !_playerWon) car->CanDestroy(true);
}

bool CarGiftBase::raiseFinished() {
    if (_ended) return false;
    _ended = true;
    _finishingAction.raise();
    unprotectCar();
    return true;
}

void CarGiftBase::endGift() {
    if (raiseFinished()) engine().destroy(&gameObject());
}

void CarGiftBase::onDestroy() {
    if (_ended || !_consumed) return;
    _ended = true;
    // Going together with the car (a scene unload): nothing to give back, nobody to tell.
    engine::GameObject* parent = gameObject().parent();
    if (parent != nullptr && parent->root().pendingDestroy()) return;
    IPlayer* car = _player.get();
    const engine::GameObject* carObject = car != nullptr ? car->GetGameObject() : nullptr;
    if (carObject != nullptr && carObject->pendingDestroy()) return;
    releaseCar();
    unprotectCar();
    _finishingAction.raise();
}

void CarGiftBase::countDestroyed(const char* tag, engine::GameObject& object) {
    // An object meets the trigger with each of its colliders; it counts once.
    std::erase_if(_rammed, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    for (const auto& r : _rammed)
        if (r.get() == &object) return;
    _rammed.emplace_back(&object);
    ++_destroyed[tag];
}

void CarGiftBase::ram(engine::Collider& other) {
    using namespace CoreLayer::Interfaces::Objects;
    engine::GameObject& object = other.gameObject();
    using Census = CoreLayer::Helpers::Census;
    const Census::CauseScope cause(SharedControllers::RunCensusOf(gameObject()), Census::Cause::Gifts);
    // Each tag is tested on its own, in this order.
    if (object.compareTag("barrier")) {
        if (auto* barrier = onRoot<IBarrier>(object, "IBarrier", "barrier")) {
            countDestroyed("barrier", object.root());
            barrier->Destroy(true);
        }
    }
    if (object.compareTag("fightingEnemy")) {
        if (auto* enemy = onRoot<IFightingEnemy>(object, "IFightingEnemy", "fightingEnemy")) {
            countDestroyed("fightingEnemy", object.root());
            enemy->Destroy(true);
        }
    }
    if (object.compareTag("enemyCar")) {
        if (auto* enemy = onRoot<IEnemy>(object, "IEnemy", "enemyCar")) {
            countDestroyed("enemyCar", object.root());
            enemy->Destroy(true);
        }
    }
    if (object.compareTag("enemyProjectile")) {
        countDestroyed("enemyProjectile", object);
        engine().destroy(&object);
    }
}

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
