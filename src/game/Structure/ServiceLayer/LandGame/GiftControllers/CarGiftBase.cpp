/*
 * Holds the common life of a car gift: finding the car, protecting it, timing, ramming and ending.
 * A gift ends either through raiseFinished, which endGift also uses, or through onDestroy when its
 * object goes early. Both paths share the ended flag, so the finished callbacks are raised by one
 * of them at most. Ramming looks up the touched object's tag, counts the object and then destroys
 * it.
 */
#include "Structure/ServiceLayer/LandGame/GiftControllers/CarGiftBase.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Helpers/OpponentKinds.h"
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

} // namespace

void CarGiftBase::Destroy(bool /*explosion*/) {
    engine().destroy(&gameObject());
}

CarGiftBase::IPlayer* CarGiftBase::findPlayer() {
    // Marked before the lookup, because onDestroy settles only gifts that were consumed.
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
    // A gift whose clock was not started shows a full ring.
    if (_nominalSeconds <= 0) return 1;
    const double elapsed = engine::Time::time() - _consumedAt;
    // With a 20 s clock, 5 s elapsed gives 0.75; at 25 s the raw value is -0.25 and the clamp
    // holds it at 0.04 until the gift ends.
    return std::clamp(static_cast<float>(1 - elapsed / _nominalSeconds), kLeastShownShare, 1.0f);
}

void CarGiftBase::protectCar() {
    IPlayer* car = _player.get();
    if (car == nullptr) return;
    car->CanDestroy(false);
    // Calling this again while protecting must not register the win callback twice.
    if (!_protecting) car->AddWonAction({this, &CarGiftBase::playerWon});
    _protecting = true;
}

void CarGiftBase::unprotectCar() {
    // The exchange makes a repeated call do nothing, and a gift that never protected the car
    // leaves its CanDestroy alone.
    if (!std::exchange(_protecting, false)) return;
    // After the win line the car stays indestructible for the rest of the run.
    if (IPlayer* car = _player.get(); car != nullptr && !_playerWon) car->CanDestroy(true);
}

bool CarGiftBase::raiseFinished() {
    if (_ended) return false;
    // Set before the callbacks run, so a callback that tries to end the gift again gets false
    // instead of a second round.
    _ended = true;
    _finishingAction.raise();
    unprotectCar();
    return true;
}

void CarGiftBase::endGift() {
    if (raiseFinished()) engine().destroy(&gameObject());
}

void CarGiftBase::onDestroy() {
    // After endGift the flag is already set, so the destruction it asked for ends here.
    if (_ended || !_consumed) return;
    _ended = true;
    // Going together with the car (a scene unload): nothing to give back, nobody to tell.
    engine::GameObject* parent = gameObject().parent();
    if (parent != nullptr && parent->root().pendingDestroy()) return;
    IPlayer* car = _player.get();
    const engine::GameObject* carObject = car != nullptr ? car->GetGameObject() : nullptr;
    if (carObject != nullptr && carObject->pendingDestroy()) return;
    // The car is released before the callbacks, so whoever reacts to them finds the flight and
    // protection already undone.
    releaseCar();
    unprotectCar();
    _finishingAction.raise();
}

void CarGiftBase::countDestroyed(const std::string& tag, engine::GameObject& object) {
    // An object meets the trigger with each of its colliders; it counts once.
    std::erase_if(_rammed, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    for (const auto& r : _rammed)
        if (r.get() == &object) return;
    _rammed.emplace_back(&object);
    ++_destroyed[tag];
}

void CarGiftBase::ram(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    using Census = CoreLayer::Helpers::Census;
    // The scope lives to the end of the method, so the destruction calls below fall inside it.
    const Census::CauseScope cause(SharedControllers::RunCensusOf(gameObject()), Census::Cause::Gifts);
    const auto* kind = CoreLayer::Helpers::OpponentKinds::table().find(object.tag());
    if (kind == nullptr || !kind->giftDestroys) return;
    if (kind->contract == CoreLayer::Helpers::OpponentContract::None) {
        countDestroyed(kind->tag, object);
        engine().destroy(&object);
    } else if (auto* opponent = CoreLayer::Helpers::ContractOnRoot(object, *kind)) {
        // Counted by root, so an enemy touched through several child colliders counts once; kinds
        // without a contract are counted by the touched object itself.
        countDestroyed(kind->tag, object.root());
        opponent->Destroy(true);
    }
}

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
