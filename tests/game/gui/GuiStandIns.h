#pragma once
// Stand-ins for what the in-game GUI talks to: a game controller with its callback lists (each
// starting with a no-op entry, as the real one's do), a player car that counts its lane changes
// and an ad manager that holds the rewarded-video request until the test starts the video.

#include "Structure/CoreLayer/Interfaces/Controllers/IAdManager.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"

#include "../generation/StandInGameController.h"

#include "engine/Callback.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"

#include <string>
#include <vector>

namespace gui_test {

namespace Interfaces = Structure::CoreLayer::Interfaces;

/// Records the game time of every lane change; nothing else of the car is asked for.
class SteeredPlayer : public engine::Component,
                      public virtual Interfaces::Objects::IPlayer,
                      public generation_support::NavigatableStub,
                      public generation_support::FlayableStub,
                      public generation_support::HealthStub {
public:
    // Oldest turn first, in game seconds, so a test can check the gaps between turns as well as
    // their number. A held button, for instance, should leave entries about 0.2 apart.
    std::vector<double> leftTurns, rightTurns;

    void TurnLeft() override { leftTurns.push_back(engine::Time::time()); }
    void TurnRight() override { rightTurns.push_back(engine::Time::time()); }

    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    [[nodiscard]] bool CanDestroy() const override { return true; }
    void CanDestroy(bool /*value*/) override {}
    void Destroy(bool /*explosion*/) override {}
    void Revive() override {}
    [[nodiscard]] int PositionIndex() const override { return 2; }
    void PositionIndex(int /*value*/) override {}
    [[nodiscard]] Interfaces::Controllers::IGameController* GameFactory() const override { return nullptr; }
    void GameFactory(Interfaces::Controllers::IGameController* /*value*/) override {}
    void AddKilledAction(const engine::Action& /*action*/) override {}
    void AddWonAction(const engine::Action& /*action*/) override {}
    void AddFinishAction(const engine::Action& /*action*/) override {}
    void PlayerISWon() override {}
    void PlayerIsFinish() override {}
    void Move(float /*seconds*/) override {}
    void Stop(float /*seconds*/, const engine::Action& /*action*/) override {}
};

/// Keeps the last rewarded-video request; startVideo() plays the part of the video starting.
class HeldAdManager : public engine::Component, public Interfaces::Controllers::IAdManager {
public:
    // Counted separately from the stored actions, so a test can tell one request from two even
    // though the second replaces the first.
    int rewardRequests = 0;
    int interstitialRequests = 0;
    // Each request replaces all three, so startVideo() and finishVideo() act for the latest one.
    // Make a request before calling either.
    engine::Action opened, closed, rewarded;

    void ShowBanner(const engine::Action& /*bannerShowed*/) override {}
    // Both actions are dropped, so code that waits for an interstitial to open or close gets no
    // answer from this class.
    void ShowInterstitial(const engine::Action& /*opened*/, const engine::Action& /*closed*/) override {
        ++interstitialRequests;
    }
    // No action is called here. That leaves a gap between the request and the video, in which a
    // test can check that nothing has been paid yet.
    void ShowRewardVideo(const engine::Action& o, const engine::Action& c, const engine::Action& r) override {
        ++rewardRequests;
        opened = o;
        closed = c;
        rewarded = r;
    }
    // The action is kept after the call, so a test can start the same video twice and check that
    // the reward is paid once.
    void startVideo() const { opened(); }
    // The reward comes before the close, and opened is not called, so a full showing needs
    // startVideo() first.
    void finishVideo() const {
        rewarded();
        closed();
    }
};

/// The game controller as the GUI sees it. Coins changes are recorded and raise the coins list.
class StandInGameController : public engine::Component, public Interfaces::Controllers::IGameController {
public:
    // This class creates neither object; the test setup has to assign both before the GUI asks for
    // them.
    engine::Ref<SteeredPlayer> player;
    engine::Ref<HeldAdManager> adManager;
    int level = 1;
    // Writing this field directly skips the coins list. Use setCoins() when the GUI has to notice
    // the change.
    int coins = 0;
    // One entry per payment, in call order, so a count-up can be compared step by step: 500 coins
    // arrive as 45 entries of 11 and a last one of 5.
    std::vector<int> coinIncreases;

    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    [[nodiscard]] Interfaces::Controllers::GuiControllers::IGuiMainController*
    GuiController() const override {
        return nullptr;
    }
    [[nodiscard]] Interfaces::Controllers::IAudioController* AudioController() const override {
        return nullptr;
    }
    [[nodiscard]] Interfaces::Controllers::IAdManager* AdManager() const override { return adManager.get(); }
    [[nodiscard]] Interfaces::Objects::IPlayer* Player() const override { return player.get(); }
    [[nodiscard]] int Level() const override { return level; }
    // Stays 0 whatever deaths a test raises; the revive count reaches the GUI as the first
    // argument of the killed list.
    [[nodiscard]] int ReviveNumber() const override { return 0; }
    // Follows the level at the time of the call: level 3 gives 3000.
    [[nodiscard]] int ReviveCost() const override { return level * 1000; }
    IteratorFactoryOf<Interfaces::Objects::ILane>* LaneItratorFactory() override { return nullptr; }
    IteratorFactoryOf<Interfaces::Objects::IBarrier>* BarrierItratorFactory() override { return nullptr; }
    IteratorFactoryOf<Interfaces::Objects::IEnemy>* EnemiesIteratorFactory() override { return nullptr; }
    IteratorFactoryOf<Interfaces::Objects::IFightingEnemy>* FightingEnemyIteratorFactory() override {
        return nullptr;
    }
    IteratorFactoryOf<Interfaces::Objects::IScene>* SceneIteratorFactory() override { return nullptr; }
    [[nodiscard]] Interfaces::Controllers::ILanesController* LanesController() const override {
        return nullptr;
    }
    [[nodiscard]] Interfaces::Controllers::ICameraController* CameraController() const override {
        return nullptr;
    }

    // The arguments are the revive count, whether ads are removed, and the cost per revive.
    // Raising 2, false, 1000 leads to a shown price of 2000.
    engine::CallbackList<int, bool, int>& PlayerKilledObservable() override { return killed_; }
    // The arguments are whether ads are removed, the coins won, and the size of the free or ad
    // reward.
    engine::CallbackList<bool, int, int>& GameFinishedObservable() override { return finished_; }
    engine::CallbackList<int, int>& DistanceChangedObservable() override { return distance_; }
    engine::CallbackList<int, int>& CoinsChangedObservable() override { return coins_; }
    // Separate from the actions held by the ad manager: HeldAdManager::startVideo() does not raise
    // this list.
    engine::CallbackList<const std::string&>& RewardedVideoStart() override { return videoStart_; }
    engine::CallbackList<const std::string&>& RewardedVideoReward() override { return videoReward_; }
    engine::ActionList& PlayerRevivedeObservable() override { return revived_; }
    engine::ActionList& PlayerWonObservable() override { return won_; }

    // The amount is recorded before the list is raised, so a callback that calls paid() already
    // sees this step included.
    void IncreaseCoinsCounter(int value) override {
        coinIncreases.push_back(value);
        setCoins(coins + value);
    }
    // Spending is not recorded in coinIncreases, so paid() does not go down with the balance.
    void DecreaseCoinsCounter(int value) override { setCoins(coins - value); }
    void setCoins(int value) {
        // The old balance is saved first because the list passes both values, old then new. The
        // field is updated before the raise, so callbacks that read coins get the new balance.
        // Setting the same value again still raises the list.
        const int last = coins;
        coins = value;
        coins_.raise(last, value);
    }
    /// Coins paid through IncreaseCoinsCounter so far.
    [[nodiscard]] int paid() const {
        // Sums the payments rather than reading coins, so a starting balance or spending does not
        // affect the result. With no payments it is 0.
        int sum = 0;
        for (int v : coinIncreases)
            sum += v;
        return sum;
    }

private:
    engine::CallbackList<int, bool, int> killed_{engine::Callback<int, bool, int>::noop()};
    engine::CallbackList<bool, int, int> finished_{engine::Callback<bool, int, int>::noop()};
    engine::CallbackList<int, int> distance_{engine::Callback<int, int>::noop()};
    engine::CallbackList<int, int> coins_{engine::Callback<int, int>::noop()};
    engine::CallbackList<const std::string&> videoStart_{engine::Callback<const std::string&>::noop()};
    engine::CallbackList<const std::string&> videoReward_{engine::Callback<const std::string&>::noop()};
    engine::ActionList revived_{engine::Action::noop()};
    engine::ActionList won_{engine::Action::noop()};
};

} // namespace gui_test
