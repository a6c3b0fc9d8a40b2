// The revive offer at each death and the level-finish count-ups: the buttons chosen, the price,
// the exact coins paid, and the ad reward paid when the video starts.
#include "GuiFixture.h"

#include "Structure/CoreLayer/Controllers/Ads/AdsServiceController.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/TopLayer/Controllers/GuiControllers/FailedState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiAdButtonsController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiFinishController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/PlayingState.h"

#include "engine/Services.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <set>

namespace {

using namespace gui_test;
using namespace Structure::TopLayer::Controllers::GuiControllers;
using C = GuiControlls;

const std::vector<C> kReviveButtons{C::FreeReviveBtn, C::AdsReviveBtn, C::CoinsReviveBtn,
                                    C::RestartBtnGameFailed};

struct ReviveCase {
    int reviveCount;
    bool adsRemoved;
    int costPerRevive;
    std::vector<C> offered;
    const char* price; // nullptr: left as it was
};

class ReviveOffer : public GuiFixture, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveOffer, ButtonsAndPrice) {
    const ReviveCase& c = GetParam();
    Build();
    tap(model().StartBtn);
    captionText(model().CoinsRevivBtn).text = "unchanged";
    game().PlayerKilledObservable().raise(c.reviveCount, c.adsRemoved, c.costPerRevive);
    ASSERT_TRUE(in<FailedState>());
    EXPECT_TRUE(visible(C::FaileLevelPanel));
    EXPECT_EQ(shown(kReviveButtons), c.offered);
    EXPECT_EQ(caption(model().CoinsRevivBtn), c.price != nullptr ? c.price : "unchanged");
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, ReviveOffer,
    ::testing::Values(
        // First death at level 3, ads shown.
        ReviveCase{1, false, 3000, {C::AdsReviveBtn, C::CoinsReviveBtn, C::RestartBtnGameFailed}, " 3000"},
        // Second death on level 1: the price is the count times the cost.
        ReviveCase{2, false, 1000, {C::AdsReviveBtn, C::CoinsReviveBtn, C::RestartBtnGameFailed}, " 2000"},
        // Ads removed: the free revive instead, and the price text is left alone.
        ReviveCase{2, true, 1000, {C::FreeReviveBtn, C::RestartBtnGameFailed}, nullptr},
        // From the third death only coins and restart, whatever the setting.
        ReviveCase{3, false, 2000, {C::CoinsReviveBtn, C::RestartBtnGameFailed}, " 6000"},
        ReviveCase{3, true, 2000, {C::CoinsReviveBtn, C::RestartBtnGameFailed}, " 6000"}));

// The revive buttons reach the game controller's lists through the template's bindings.
TEST_F(GuiFixture, ReviveButtonsRaiseTheirLists) {
    Build();
    tap(model().StartBtn);
    game().PlayerKilledObservable().raise(1, false, 1000);
    tap(model().AdReviveBtn);
    tap(model().CoinsRevivBtn);
    tap(model().RestartBtn);
    game().PlayerKilledObservable().raise(2, true, 1000);
    tap(model().FreeReviveBtn);
    EXPECT_EQ(handled["adRevive"], 1);
    EXPECT_EQ(handled["coinRevive"], 1);
    EXPECT_EQ(handled["restart"], 1);
    EXPECT_EQ(handled["freeRevive"], 1);
}

/// An advertising service whose rewarded placement is ready when the test says so.
class ReadyWhenTold final : public engine::IAdvertisingService {
public:
    void initialize(const std::string& /*gameId*/, bool /*testMode*/) override {}
    [[nodiscard]] bool isInitialized() const override { return true; }
    [[nodiscard]] bool isReady(const std::string& placementId) const override {
        return ready.contains(placementId);
    }
    void show(const std::string& /*placementId*/) override {}
    void setBannerPosition(const std::string& /*position*/) override {}
    void showBanner(const std::string& /*placementId*/) override {}
    void hideBanner() override {}
    void addListener(engine::Ref<engine::IAdListener> /*listener*/) override {}
    void removeListener(engine::IAdListener* /*listener*/) override {}
    std::set<std::string> ready;
};

// Keys (and a pad, whose A sends Enter and X sends R) take a revive: Space / Enter press the first
// offer that can be taken, in the panel's order (free, ad, coins when the coins cover the price),
// else the restart; R always restarts. Nothing else on the panel answers to them.
struct KeyCase {
    const char* what;
    int reviveCount;
    bool adsRemoved;
    int coins;
    bool videoReady;
    const char* key;
    const char* handledList;
};

class ReviveKeys : public GuiFixture, public ::testing::WithParamInterface<KeyCase> {
protected:
    void press(const std::string& key) {
        engine_->queueInput({engine::InputKind::KeyDown, {0, 0}, key});
        frame();
        engine_->queueInput({engine::InputKind::KeyUp, {0, 0}, key});
        frame();
    }
};

TEST_P(ReviveKeys, TakeTheFirstOfferThatCanBeTaken) {
    const KeyCase& c = GetParam();
    Settings(1, c.adsRemoved, c.coins);
    auto service = std::make_shared<ReadyWhenTold>();
    if (c.videoReady) service->ready.insert(GuiAdButtonsController{}.RewardedPlacement);
    engine_->services().ads = service;
    Build();
    tap(model().StartBtn);
    game().PlayerKilledObservable().raise(c.reviveCount, c.adsRemoved, 1000);
    ASSERT_TRUE(in<FailedState>());
    press(c.key);
    std::map<std::string, int> expected{{c.handledList, 1}};
    handled.erase("start");
    EXPECT_EQ(handled, expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, ReviveKeys,
    ::testing::Values(
        KeyCase{"first death: the ad revive", 1, false, 0, true, "Enter", "adRevive"},
        KeyCase{"Space as Enter", 2, false, 99999, true, "Space", "adRevive"},
        KeyCase{"no video: the coins revive", 2, false, 2000, false, "Enter", "coinRevive"},
        KeyCase{"no video, coins short: the restart", 1, false, 999, false, "Space", "restart"},
        KeyCase{"ads removed: the free revive", 2, true, 99999, false, "Enter", "freeRevive"},
        KeyCase{"third death, coins enough (3 x 1000)", 3, false, 3000, true, "Enter", "coinRevive"},
        KeyCase{"third death, coins short of the price", 3, true, 2999, true, "Enter", "restart"},
        KeyCase{"R restarts beside the ad revive", 1, false, 0, true, "R", "restart"},
        KeyCase{"R restarts beside the coins revive", 3, false, 3000, true, "R", "restart"}));

// The keys follow the offer of each death: after the ad revive of the second death, the third one's
// Enter goes to the coins revive, and the ad revive (hidden) keeps no key.
TEST_F(GuiFixture, ReviveKeysFollowEachDeath) {
    Settings(1, false, 5000);
    auto service = std::make_shared<ReadyWhenTold>();
    service->ready.insert(GuiAdButtonsController{}.RewardedPlacement);
    engine_->services().ads = service;
    Build();
    tap(model().StartBtn);
    game().PlayerKilledObservable().raise(2, false, 1000);
    EXPECT_EQ(model().AdReviveBtn->keys, (std::vector<std::string>{"Space", "Enter"}));
    EXPECT_TRUE(model().CoinsRevivBtn->keys.empty());
    game().PlayerRevivedeObservable().raise();
    game().PlayerKilledObservable().raise(3, false, 1000);
    EXPECT_TRUE(model().AdReviveBtn->keys.empty());
    EXPECT_EQ(model().CoinsRevivBtn->keys, (std::vector<std::string>{"Space", "Enter"}));
    EXPECT_EQ(model().RestartBtn->keys, (std::vector<std::string>{"R"}));
}

class RecordingToasts final : public engine::IToastService {
public:
    void show(const std::string& message, double /*seconds*/) override { shown.push_back(message); }
    std::vector<std::string> shown;
};

// While the panel shows, the keys move as a video comes and goes, and the coins revive says what
// is missing; an ad revive asked for without a video is told at once, on this panel.
TEST_F(GuiFixture, ThePanelsKeysAndShortfallFollowTheVideoAndTheCoins) {
    Settings(1, false, 1150);
    auto service = std::make_shared<ReadyWhenTold>();
    engine_->services().ads = service;
    auto toasts = std::make_shared<RecordingToasts>();
    engine_->services().toast = toasts;
    Build();
    tap(model().StartBtn);
    game().PlayerKilledObservable().raise(2, false, 1000);
    frame();
    const auto need = [this] {
        return model().CoinsRevivBtn->gameObject().find("Need")->getComponent<engine::Text>()->text;
    };
    using Keys = std::vector<std::string>;
    EXPECT_EQ(model().RestartBtn->keys, (Keys{"Space", "Enter", "R"})) << "no video, 1150 of 2000 coins";
    EXPECT_EQ(need(), "need 850 more");
    service->ready.insert(GuiAdButtonsController{}.RewardedPlacement);
    frame();
    EXPECT_EQ(model().AdReviveBtn->keys, (Keys{"Space", "Enter"})) << "a video came";
    EXPECT_EQ(model().RestartBtn->keys, (Keys{"R"}));
    service->ready.clear();
    Structure::CoreLayer::DatabaseServices::SettingsUpdateService::GetInstance().IncreaseCoins(850);
    frame();
    EXPECT_EQ(model().CoinsRevivBtn->keys, (Keys{"Space", "Enter"})) << "the video went, the coins cover it";
    EXPECT_EQ(need(), "");

    click(model().AdReviveBtn);
    EXPECT_EQ(handled["adRevive"], 1);
    EXPECT_EQ(toasts->shown,
              (std::vector<std::string>{
                  Structure::CoreLayer::Controllers::Ads::AdsServiceController::kVideoUnavailableToast}));
}

// Both buttons that ask for a video show that they wait while the service has none ready: drawn
// grey with the "Loading..." badge, their texts as they were, still pressable; a ready video gives
// them their own colour back.
TEST_F(GuiFixture, AdButtonsShowThatTheyWaitForAVideo) {
    auto service = std::make_shared<ReadyWhenTold>();
    engine_->services().ads = service;
    Build();
    auto& looks = *gui().getComponent<GuiAdButtonsController>();
    const engine::Color authored = model().AdReviveBtn->color;
    const auto badge = [](const engine::Ref<engine::Button>& b) {
        engine::GameObject* o = b->gameObject().find(GuiAdButtonsController::kWaitingChild);
        return o != nullptr && o->activeInHierarchy();
    };
    const auto check = [&](const engine::Ref<engine::Button>& b, bool waiting, const char* what) {
        EXPECT_EQ(looks.Waiting(*b), waiting) << what;
        EXPECT_EQ(badge(b), waiting) << what;
        EXPECT_EQ(b->color, waiting ? looks.WaitingColor : authored) << what;
        EXPECT_TRUE(b->usable()) << what;
    };

    tap(model().StartBtn);
    game().PlayerKilledObservable().raise(1, false, 1000);
    frame();
    check(model().AdReviveBtn, true, "revive, nothing loaded");
    EXPECT_EQ(caption(model().AdReviveBtn), "\u25B6  Watch Ad to Revive");
    EXPECT_EQ(captionText(model().AdReviveBtn).text, caption(model().AdReviveBtn));
    tap(model().AdReviveBtn);
    EXPECT_EQ(handled["adRevive"], 1) << "a waiting button still asks";
    service->ready.insert(looks.RewardedPlacement);
    frame();
    check(model().AdReviveBtn, false, "revive, video ready");
    service->ready.clear();
    frame();
    check(model().AdReviveBtn, true, "revive, the video went");

    // The finish screen's ad button, once it shows.
    engine::Time::setTimeScale(0);
    game().GameFinishedObservable().raise(false, 500, 2500);
    for (int i = 0; i < 600 && !visible(C::AdRewardBtn); ++i)
        frame();
    ASSERT_TRUE(visible(C::AdRewardBtn));
    frame();
    check(model().AdBtnGift, true, "finish, nothing loaded");
    EXPECT_EQ(caption(model().AdBtnGift), " 2500") << "the amount is still the button's text";
    service->ready.insert(looks.RewardedPlacement);
    frame();
    check(model().AdBtnGift, false, "finish, video ready");
}

TEST(GuiFinishStep, OneFewerOnesThanTheValueHasDigits) {
    struct Case {
        int value, step;
    };
    for (const Case& c : {Case{500, 11}, Case{2500, 111}, Case{5000, 111}, Case{25000, 1111}, Case{10, 1},
                          Case{99, 1}, Case{100, 11}, Case{9, 0}, Case{-9, 0}, Case{0, 0}, Case{-500, 11}})
        EXPECT_EQ(GuiFinishController::StepOf(c.value), c.step) << c.value;
}

class FinishScreen : public GuiFixture {
protected:
    void finish(bool adsRemoved, int won, int freeOrAd) {
        Build();
        tap(model().StartBtn);
        engine::Time::setTimeScale(0); // the game controller pauses at the finish line
        game().GameFinishedObservable().raise(adsRemoved, won, freeOrAd);
    }
    /// Runs until the coins stop changing for a while, then returns the paid steps.
    void runUntilPaid(int expected) {
        for (int i = 0; i < 2000 && game().paid() < expected; ++i)
            frame();
    }
    [[nodiscard]] std::vector<int> steps(int count, int step, int last) const {
        std::vector<int> out(count, step);
        out.push_back(last);
        return out;
    }
};

TEST_F(FinishScreen, AdsRemovedPaysTheWonAndTheFreeRewardExactlyInSteps) {
    finish(true, 500, 2500);
    EXPECT_TRUE(visible(C::LevelCompletedPanel));
    EXPECT_TRUE(visible(C::WonRewaedGiftPanel));
    EXPECT_TRUE(visible(C::MenuBtn));
    EXPECT_EQ(model().WonRewardCoinsText->text, "11"); // the first step shows at once
    runUntilPaid(500);
    EXPECT_EQ(model().WonRewardCoinsText->text, "500");
    EXPECT_FALSE(visible(C::FreeRewardGiftPanel));
    EXPECT_FALSE(gui().guiFinishController->isCoinsSoundPlaying());

    runFor(1.9);
    EXPECT_FALSE(visible(C::FreeRewardGiftPanel)); // two seconds of real time first
    runUntilPaid(3000);
    EXPECT_TRUE(visible(C::FreeRewardGiftPanel));
    EXPECT_EQ(model().FreeRewardCoinsText->text, "2500");
    frames(2);

    std::vector<int> expected = steps(45, 11, 5);
    const std::vector<int> free = steps(22, 111, 58);
    expected.insert(expected.end(), free.begin(), free.end());
    EXPECT_EQ(game().coinIncreases, expected);
    EXPECT_EQ(game().coins, 3000);
    EXPECT_EQ(model().CoinsText->text, "3000"); // the coin text followed every step
    EXPECT_TRUE(visible(C::NextLevelBtn));
    EXPECT_TRUE(visible(C::MenuBtn));
    EXPECT_FALSE(visible(C::AdRewardBtn));
    EXPECT_FALSE(visible(C::AdRewardGiftPanel));

    tap(model().NextLevelBtn);
    EXPECT_EQ(handled["nextLevel"], 1);
}

TEST_F(FinishScreen, AdsShownWithoutWatchingPaysTheWonRewardOnlyAndOffersTheVideo) {
    finish(false, 500, 2500);
    runUntilPaid(500);
    EXPECT_TRUE(visible(C::AdRewardBtn));
    EXPECT_EQ(caption(model().AdBtnGift), " 2500");
    EXPECT_FALSE(visible(C::NextLevelBtn));
    runFor(1.9);
    EXPECT_FALSE(visible(C::NextLevelBtn));
    runFor(0.2);
    EXPECT_TRUE(visible(C::NextLevelBtn));
    EXPECT_TRUE(visible(C::MenuBtn));
    runFor(3);
    EXPECT_EQ(game().paid(), 500);
    EXPECT_EQ(game().coinIncreases, steps(45, 11, 5));
}

TEST_F(FinishScreen, TheAdRewardStartsWithTheVideoAndIsPaidOnceInFull) {
    finish(false, 1000, 5000); // level 2
    runUntilPaid(1000);
    tap(model().AdBtnGift);
    ASSERT_EQ(ads().rewardRequests, 1);
    frames(5);
    EXPECT_EQ(game().paid(), 1000); // nothing until the video starts

    ads().startVideo(); // within the two-second wait
    EXPECT_FALSE(visible(C::AdRewardBtn));
    EXPECT_FALSE(visible(C::NextLevelBtn));
    EXPECT_FALSE(visible(C::MenuBtn));
    runFor(0.9);
    EXPECT_FALSE(visible(C::AdRewardGiftPanel)); // one second of real time first
    ads().startVideo();                          // a second start must not pay again
    runUntilPaid(6000);
    EXPECT_TRUE(visible(C::AdRewardGiftPanel));
    runFor(3);
    ads().finishVideo(); // closing or finishing the video changes nothing here
    frames(2);
    EXPECT_EQ(game().paid(), 6000);
    EXPECT_EQ(model().AdRewardCoinsText->text, "5000");
    EXPECT_TRUE(visible(C::NextLevelBtn));
    EXPECT_TRUE(visible(C::MenuBtn));
}

TEST_F(FinishScreen, AVideoThatNeverStartsLeavesTheScreenAsItWas) {
    finish(false, 500, 2500);
    runUntilPaid(500);
    runFor(2.1);
    tap(model().AdBtnGift);
    runFor(3);
    EXPECT_TRUE(visible(C::AdRewardBtn));
    EXPECT_TRUE(visible(C::NextLevelBtn));
    EXPECT_TRUE(visible(C::MenuBtn));
    EXPECT_EQ(game().paid(), 500);
}

TEST_F(FinishScreen, ZeroCountsUpNothing) {
    finish(true, 0, 0);
    runFor(4);
    EXPECT_EQ(model().WonRewardCoinsText->text, "0");
    EXPECT_EQ(model().FreeRewardCoinsText->text, "0");
    EXPECT_TRUE(game().coinIncreases.empty());
    EXPECT_TRUE(visible(C::NextLevelBtn));
}

TEST_F(FinishScreen, SmallValuesCountUpCoinByCoin) {
    finish(true, 7, 0);
    runFor(4);
    EXPECT_EQ(game().coinIncreases, (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(model().WonRewardCoinsText->text, "7");
}

} // namespace
