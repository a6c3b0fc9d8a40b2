#pragma once
// What every car gift shares.
//
// A car gift is cloned as a child of the player's car and consumed at once; it works by itself
// and ends by raising its consuming-finished callbacks and destroying its own scene object. The
// gift generator hands out the next gift only after that callback, so the callback must come
// exactly once for every gift that was consumed:
// - endGift() raises it at most once, whichever routine gets there;
// - a gift taken out of play before its end (its object destroyed on its own, not with the car)
//   raises it from onDestroy, gives the car back its protection and lets the subclass undo what
//   it did to the car (flight callbacks, a car left in the air).
// A gift that protects the car clears the car's CanDestroy while it works and sets it again when
// it ends, unless the car has crossed the win line meanwhile: that keeps it indestructible for
// the rest of the run.
//
// Ramming (speed and wing gifts): what enters the gift's trigger is destroyed when its tag's row in
// the opponent kinds says "giftDestroys" ("barrier", "fightingEnemy", "enemyCar",
// "enemyProjectile"): Destroy(true) on the root's contract, or, for a kind without one (the
// enemies' fire), the object itself, without an explosion.

#include "Structure/CoreLayer/Interfaces/Objects/ICarGift.h"
#include "Structure/CoreLayer/Interfaces/Objects/IGiftProgress.h"
#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"

#include "engine/Callback.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace Structure::ServiceLayer::LandGame::GiftControllers {

class CarGiftBase : public engine::Component,
                    public virtual CoreLayer::Interfaces::Objects::ICarGift,
                    public virtual CoreLayer::Interfaces::Objects::IGiftProgress {
public:
    using IPlayer = CoreLayer::Interfaces::Objects::IPlayer;

    CarGiftBase() = default;
    ~CarGiftBase() override = default;

    // IGameObject
    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }

    // IDestroyable: the gift's own flag (true from construction; the gift never changes it).
    [[nodiscard]] bool CanDestroy() const override { return _canDestroy; }
    void CanDestroy(bool value) override { _canDestroy = value; }
    /// Destroys the gift's scene object; `explosion` is ignored.
    void Destroy(bool explosion) override;

    // IGift
    void AddConsumingFinishedAction(const engine::Action& finishingAction) override {
        _finishingAction.add(finishingAction);
    }

    // IGiftProgress
    [[nodiscard]] float RemainingShare() const override;
    [[nodiscard]] const std::map<std::string, int>& DestroyedByTag() const override { return _destroyed; }

    /// The consuming-finished callbacks have been raised (or the gift went without them).
    [[nodiscard]] bool Ended() const { return _ended; }
    /// The player car the gift works on (absent before Consume).
    [[nodiscard]] IPlayer* Player() const { return _player.get(); }

    void onDestroy() override;

    /// Counts an enemy destroyed within the reach of the gift's weapons (see GiftReach).
    void CountDestroyedInReach(const std::string& tag) { ++_destroyed[tag]; }

protected:
    /// The IPlayer on the gift's object or its parents; logs and returns nullptr without one.
    /// Marks the gift consumed.
    IPlayer* findPlayer();
    /// From now on the gift owes its finished callbacks (findPlayer marks it too).
    void markConsumed() { _consumed = true; }
    /// Clears the car's CanDestroy until the gift ends.
    void protectCar();
    /// Raises the finished callbacks (once), gives the car its protection back and destroys the
    /// gift's object.
    void endGift();
    /// The first half of endGift: the finished callbacks (once) and the car's protection, for a
    /// gift that leaves its object a little longer. Returns false when the gift had already ended.
    bool raiseFinished();
    /// The ramming rule, for gifts that ram.
    void ram(engine::Collider& other);
    /// Starts the clock behind RemainingShare; `seconds` is how long the gift lasts while driving.
    void startClock(double seconds);
    /// Undoes what the gift did to the car when it is taken out before its end.
    virtual void releaseCar() {}

    engine::Ref<IPlayer> _player;
    engine::ActionList _finishingAction;
    bool _canDestroy = true;

private:
    void playerWon() { _playerWon = true; }
    void unprotectCar();
    void countDestroyed(const std::string& tag, engine::GameObject& object);

    bool _ended = false;
    bool _consumed = false;
    bool _protecting = false;
    bool _playerWon = false;
    double _consumedAt = 0;
    double _nominalSeconds = 0;
    std::map<std::string, int> _destroyed;
    std::vector<engine::Ref<engine::GameObject>> _rammed;
};

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
