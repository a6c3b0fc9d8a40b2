// The whole ad path as the game uses it: the content's ad manager over the simulated service in
// each mode, requests made while the game is paused, the overlay played or closed in real time,
// and the callbacks the requester passed in.
#include "AdsFixture.h"

#include "Structure/CoreLayer/Controllers/Ads/AdsServiceController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IAdManager.h"

#include "platform/services/SimulatedAdService.h"

#include "engine/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace ads_test;
using platform::services::SimulatedAdMode;
using platform::services::SimulatedAdOptions;
using platform::services::SimulatedAdService;
using Structure::CoreLayer::Interfaces::Controllers::IAdManager;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr double kStep = 1.0 / 60;

/// The toasts shown, in order.
class RecordingToast final : public engine::IToastService {
public:
    void show(const std::string& message, double /*seconds*/) override { shown.push_back(message); }
    std::vector<std::string> shown;
};

class AdFlowTest : public AdsFixture {
protected:
    void startLevel(SimulatedAdMode mode) {
        service = std::make_shared<SimulatedAdService>(SimulatedAdOptions::forMode(mode), &engine());
        engine().services().ads = service;
        engine().loadSceneText(R"({ "objects": [ { "template": "LandGame/level/AdManager" } ] })", "level_1");
        frames(1, kStep); // the controller initialises the service
        ads = engine().findWithTag("adManager")->getComponent<IAdManager>();
        ASSERT_NE(ads, nullptr);
        engine::Time::setTimeScale(0); // the game asks for ads while paused
    }
    void requestReward() {
        ads->ShowRewardVideo(log.make("opened"), log.make("closed"), log.make("rewarded"));
    }

    std::shared_ptr<SimulatedAdService> service;
    IAdManager* ads = nullptr;
    CallbackLog log;
};

TEST_F(AdFlowTest, AWatchedRewardedVideoOpensThenClosesAndRewards) {
    startLevel(SimulatedAdMode::Ready);
    runFor(0.3, kStep);
    requestReward();
    frames(1, kStep);
    EXPECT_THAT(log.raised, ElementsAre("opened"));
    runFor(8, kStep);
    EXPECT_THAT(log.raised, ElementsAre("opened", "closed", "rewarded"));
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0);
}

TEST_F(AdFlowTest, ARewardedVideoClosedEarlyOnlyCloses) {
    startLevel(SimulatedAdMode::Ready);
    runFor(0.3, kStep);
    requestReward();
    runFor(2, kStep);
    tap("AdCloseButton");
    runFor(1, kStep);
    EXPECT_THAT(log.raised, ElementsAre("opened", "closed"));
}

TEST_F(AdFlowTest, ASlowServiceShowsTheVideoAtTheFourthTest) {
    startLevel(SimulatedAdMode::Slow);
    const double t = engine().clock().realTime;
    requestReward(); // ready only 2 s after initialisation: not at 0, 0.5, 1.0; shown anyway at 1.5
    runFor(1.4, kStep);
    EXPECT_FALSE(service->fullScreenAd());
    runFor(0.2, kStep);
    EXPECT_THAT(log.raised, IsEmpty());
    runFor(0.5, kStep);
    // Shown at 1.5 s before it was ready: the service reports failed, so no callback at all.
    EXPECT_FALSE(service->fullScreenAd());
    EXPECT_THAT(log.raised, IsEmpty());
    EXPECT_GE(engine().clock().realTime - t, 2.0);

    // Once loaded, the next request plays at once.
    requestReward();
    frames(1, kStep);
    EXPECT_THAT(log.raised, ElementsAre("opened"));
}

// No callback at all; only the rewarded video, which the player asked for, is told by a toast.
TEST_F(AdFlowTest, NeverReadyOrFailingGivesNoCallbackAtAll) {
    using Structure::CoreLayer::Controllers::Ads::AdsServiceController;
    for (SimulatedAdMode mode : {SimulatedAdMode::NeverReady, SimulatedAdMode::Failing}) {
        SCOPED_TRACE(platform::services::simulatedAdModeName(mode));
        log.raised.clear();
        auto toast = std::make_shared<RecordingToast>();
        engine().services().toast = toast;
        startLevel(mode);
        runFor(0.5, kStep);
        ads->ShowBanner(log.make("showed"));
        ads->ShowInterstitial(log.make("opened"), log.make("closed"));
        runFor(3, kStep);
        EXPECT_THAT(toast->shown, IsEmpty()) << "the banner and the interstitial fail silently";
        requestReward();
        runFor(3, kStep);
        EXPECT_FALSE(service->fullScreenAd());
        EXPECT_FALSE(service->visibleBanner());
        EXPECT_THAT(log.raised, IsEmpty());
        EXPECT_THAT(toast->shown, ElementsAre(AdsServiceController::kVideoUnavailableToast));
    }
}

// A video that plays tells nothing; one shown before the service had it loaded fails and is told.
TEST_F(AdFlowTest, OnlyAVideoThatFailsIsToldByAToast) {
    using Structure::CoreLayer::Controllers::Ads::AdsServiceController;
    auto toast = std::make_shared<RecordingToast>();
    engine().services().toast = toast;
    startLevel(SimulatedAdMode::Slow);
    requestReward(); // ready only after 2 s: shown anyway at 1.5 s, and fails
    runFor(1.6, kStep);
    EXPECT_THAT(toast->shown, ElementsAre(AdsServiceController::kVideoUnavailableToast));
    runFor(1, kStep);
    requestReward();
    runFor(9, kStep);
    EXPECT_THAT(log.raised, ElementsAre("opened", "closed", "rewarded"));
    EXPECT_EQ(toast->shown.size(), 1u);
}

TEST_F(AdFlowTest, InterstitialAndBannerCallbacksFollowTheRewardedListenerRegistration) {
    startLevel(SimulatedAdMode::Ready);
    runFor(0.3, kStep);
    // Before any rewarded request the controller does not listen: the banner shows silently.
    ads->ShowBanner(log.make("banner showed"));
    runFor(0.5, kStep);
    EXPECT_EQ(service->visibleBanner(), "roadblitzBanner1");
    EXPECT_THAT(log.raised, IsEmpty());

    requestReward();
    runFor(8.5, kStep);
    log.raised.clear();
    ads->ShowInterstitial(log.make("interstitial opened"), log.make("interstitial closed"));
    runFor(2.5, kStep);
    tap("AdCloseButton"); // skippable after 2 s
    runFor(0.5, kStep);
    EXPECT_THAT(log.raised, ElementsAre("interstitial opened", "interstitial closed"));
}

} // namespace
