// The ad-service controller: initialisation with the content's game id, the wait-until-ready
// routines in real time (tests at 0, 0.5, 1.0 and 1.5 s, shown at the fourth at the latest, also
// with the game paused), one routine per kind, and the service's notifications turned into the
// latest request's callbacks by exact placement id.
#include "AdsFixture.h"

#include "Structure/CoreLayer/Controllers/Ads/AdsServiceController.h"

#include "engine/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace ads_test;
using Structure::CoreLayer::Controllers::Ads::AdsServiceController;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// A half-second wait is five frames, and the fourth test comes fifteen frames after the request.
constexpr double kStep = 0.1; // real seconds per frame: the test times fall on frame boundaries

class AdsServiceControllerTest : public AdsFixture {
protected:
    // The fake goes in before the controller is loaded, so the initialisation is recorded along
    // with everything after it. Each test therefore starts with one "initialize" call already in
    // the list.
    AdsServiceControllerTest() {
        service = installFakeService();
        controller = loadOne(R"({ "name": "Ads", "components": [ { "type": "AdsServiceController" } ] })")
                         .getComponent<AdsServiceController>();
        frames(1, kStep); // the controller initialises the service before its first frame
    }

    // Real time and not game time, because the waits must go on while the time scale is 0 and the
    // fake stamps its calls with real time.
    [[nodiscard]] double now() { return engine().clock().realTime; }

    /// Expects the real times `offsets` after `start`, to within a rounding error.
    static void expectTimes(const std::vector<double>& times, double start,
                            const std::vector<double>& offsets) {
        // Stops here when the counts differ, so the loop never indexes past the shorter list.
        ASSERT_EQ(times.size(), offsets.size());
        for (std::size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - start, offsets[i], 1e-6) << "call " << i;
    }

    // Shared with the engine, so the test can still read the recorded calls after the controller
    // is destroyed.
    std::shared_ptr<FakeAdService> service;
    AdsServiceController* controller = nullptr;
    CallbackLog log;
};

TEST_F(AdsServiceControllerTest, InitialisesOnceWithTheContentsGameIdAndTestModeOff) {
    std::ifstream file(std::string(ROADBLITZ_CONTENT_DIR) + "/shared/adsGameId.txt");
    std::stringstream text;
    text << file.rdbuf();
    std::string id = text.str();
    // Trailing white space, such as a final newline, is not part of the id. The cast is needed
    // because std::isspace is undefined for negative char values.
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back())) != 0)
        id.pop_back();
    // A file that cannot be read leaves the id empty, and the pattern rejects that too.
    EXPECT_THAT(id, testing::MatchesRegex("[0-9]{7}"));

    // Further frames would bring out a controller that initialises the service more than once.
    frames(5, kStep);
    const auto inits = service->callsOf("initialize");
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].argument, id);
    EXPECT_FALSE(service->testModeSeen);
}

TEST_F(AdsServiceControllerTest, AnAuthoredGameIdWinsOverTheContentsSetting) {
    auto* other = loadOne(R"({ "name": "Ads", "components": [
                              { "type": "AdsServiceController", "gameId": "7654321" } ] })")
                      .getComponent<AdsServiceController>();
    frames(1, kStep);
    ASSERT_NE(other, nullptr);
    // The fixture's own controller has already initialised this fake with the content's id, so the
    // last call is the one made by the second controller.
    EXPECT_EQ(service->callsOf("initialize").back().argument, "7654321");
}

TEST_F(AdsServiceControllerTest, APlacementReadyAtOnceIsShownWithoutAnyWait) {
    service->ready = {"roadblitzBanner1", "roadblitzInterstitial", "rewardedVideo"};
    // No frame runs during the three requests, so the clock stands still and the calls must carry
    // exactly this time.
    const double t = now();
    controller->ShowBanner(log.make("showed"));
    controller->ShowInterstitial(log.make("opened"), log.make("closed"));
    controller->ShowRewardVideo(log.make("opened"), log.make("closed"), log.make("rewarded"));

    // Everything happened inside the requests, before another frame ran.
    std::vector<std::string> sequence;
    for (const ServiceCall& c : service->calls) {
        // The fixture's frame caused this call before the requests were made.
        if (c.what == "initialize") continue;
        EXPECT_DOUBLE_EQ(c.realTime, t) << c.what;
        sequence.push_back(c.what + " " + c.argument);
    }
    // The banner is positioned before it is shown and registers no listener, while both
    // full-screen kinds register one between the readiness test and the show. The fake records
    // addListener with an empty argument, hence the trailing space.
    EXPECT_THAT(sequence, ElementsAre("isReady roadblitzBanner1", "setBannerPosition bottom center",
                                      "showBanner roadblitzBanner1", "isReady roadblitzInterstitial",
                                      "addListener ", "show roadblitzInterstitial", "isReady rewardedVideo",
                                      "addListener ", "show rewardedVideo"));
    // Thirty frames are 3 s, twice the longest wait, so a routine still running would have tested
    // its placement again.
    frames(30, kStep);
    EXPECT_EQ(service->callsOf("isReady").size(), 3u) << "a shown placement is not tested again";
    EXPECT_THAT(log.raised, IsEmpty()) << "callbacks wait for the service's notifications";
}

// Never ready: tested at 0, 0.5, 1.0 and 1.5 s of real time and shown at the fourth test, also
// while the game is paused, since the waits follow real time.
class NeverReady : public AdsServiceControllerTest, public testing::WithParamInterface<double> {};

// The parameter is the time scale. All three requests are made at the same moment, so each kind
// must keep to the same schedule without holding up the others.
TEST_P(NeverReady, EachKindIsShownAtTheFourthTestAfterThreeHalfSecondWaits) {
    engine::Time::setTimeScale(GetParam());
    const double t = now();
    controller->ShowBanner(log.make("showed"));
    controller->ShowInterstitial(log.make("opened"), log.make("closed"));
    controller->ShowRewardVideo(log.make("opened"), log.make("closed"), log.make("rewarded"));

    // At 1.4 s the tests at 0, 0.5 and 1.0 s are over and the fourth is still to come, so nothing
    // may be shown yet.
    runFor(1.4, kStep);
    EXPECT_THAT(service->callsOf("show"), IsEmpty());
    EXPECT_THAT(service->callsOf("showBanner"), IsEmpty());
    // Runs on to 4.4 s, far enough past the fourth test to catch a fifth test or a second show.
    runFor(3.0, kStep);

    for (const char* id : {"roadblitzBanner1", "roadblitzInterstitial", "rewardedVideo"})
        expectTimes(service->timesOf("isReady", id), t, {0, 0.5, 1.0, 1.5});
    expectTimes(service->timesOf("showBanner", "roadblitzBanner1"), t, {1.5});
    expectTimes(service->timesOf("show", "roadblitzInterstitial"), t, {1.5});
    expectTimes(service->timesOf("show", "rewardedVideo"), t, {1.5});
    expectTimes(service->timesOf("setBannerPosition", "bottom center"), t, {1.5});
    // With scale 1 the run of 4.4 s takes the game clock past 1 s; with scale 0 the clock stays
    // where it was. This confirms that the paused case really was paused.
    EXPECT_EQ(engine().clock().gameTime > 1.0, GetParam() > 0) << "the game clock followed the time scale";
}

// The suffix becomes part of the test name, which must be unique and made of letters, digits or
// underscores, so the scale itself is not printed.
INSTANTIATE_TEST_SUITE_P(AtTimeScale, NeverReady, testing::Values(1.0, 0.0),
                         [](const auto& info) { return info.param > 0 ? "Running" : "Paused"; });

TEST_F(AdsServiceControllerTest, APlacementThatBecomesReadyIsShownAtTheNextTest) {
    const double t = now();
    controller->ShowInterstitial(log.make("opened"), log.make("closed"));
    runFor(0.7, kStep);
    // The placement becomes ready at 0.7 s, between the tests at 0.5 and 1.0 s. Readiness is only
    // noticed at a test, so the show comes at 1.0 s and the fourth test is never made.
    service->ready.insert("roadblitzInterstitial");
    runFor(2.0, kStep);
    expectTimes(service->timesOf("isReady", "roadblitzInterstitial"), t, {0, 0.5, 1.0});
    expectTimes(service->timesOf("show", "roadblitzInterstitial"), t, {1.0});
}

// The second request, made at 0.2 s, starts a fresh series at 0.2, 0.7, 1.2 and 1.7 s. The first
// request leaves only its immediate test at 0; had its routine lived on, there would be a test at
// 0.5 s and a show at 1.5 s as well.
TEST_F(AdsServiceControllerTest, ASecondRequestOfAKindReplacesTheWaitingOneAndItsCallbacks) {
    CallbackLog first, second;
    const double t = now();
    controller->ShowInterstitial(first.make("opened"), first.make("closed"));
    runFor(0.2, kStep);
    controller->ShowInterstitial(second.make("opened"), second.make("closed"));
    runFor(4.0, kStep);

    // One interstitial, shown once, on the second request's schedule.
    expectTimes(service->timesOf("show", "roadblitzInterstitial"), t, {1.7});
    expectTimes(service->timesOf("isReady", "roadblitzInterstitial"), t, {0, 0.2, 0.7, 1.2, 1.7});

    // The notifications go straight to the controller, and only the callbacks of the second
    // request may answer them.
    controller->onAdStarted("roadblitzInterstitial");
    controller->onAdFinished("roadblitzInterstitial", engine::AdShowResult::Finished);
    EXPECT_THAT(first.raised, IsEmpty());
    EXPECT_THAT(second.raised, ElementsAre("opened", "closed"));
}

// Each kind counts 1.5 s from its own request: the banner from 0, the interstitial from 0.2 s and
// the reward video from 0.7 s, which gives shows at 1.5, 1.7 and 2.2 s. A new request must not
// disturb a routine of another kind.
TEST_F(AdsServiceControllerTest, KindsWaitIndependently) {
    const double t = now();
    controller->ShowBanner(log.make("showed"));
    runFor(0.2, kStep);
    controller->ShowInterstitial(log.make("opened"), log.make("closed"));
    runFor(0.5, kStep);
    controller->ShowRewardVideo(log.make("opened"), log.make("closed"), log.make("rewarded"));
    runFor(4.0, kStep);
    expectTimes(service->timesOf("showBanner", "roadblitzBanner1"), t, {1.5});
    expectTimes(service->timesOf("show", "roadblitzInterstitial"), t, {1.7});
    expectTimes(service->timesOf("show", "rewardedVideo"), t, {2.2});
}

// The full-screen requests register the listener just before showing: the game hears when an
// interstitial opens and closes (it pauses a run the ad covers) as well as the rewarded video's.
TEST_F(AdsServiceControllerTest, FullScreenRequestsRegisterTheListenerJustBeforeShowing) {
    service->ready = {"roadblitzBanner1", "roadblitzInterstitial", "rewardedVideo"};
    controller->ShowBanner(log.make("showed"));
    // The banner has been shown by now, yet showing it registers no listener.
    EXPECT_THAT(service->listeners, IsEmpty());
    service->notifyStarted("roadblitzBanner1"); // nobody hears it yet
    EXPECT_THAT(log.raised, IsEmpty());

    controller->ShowInterstitial(log.make("opened"), log.make("closed"));
    ASSERT_EQ(service->listeners.size(), 1u);
    EXPECT_EQ(service->listeners[0].get(), static_cast<engine::IAdListener*>(controller));
    // A reference, so the checks after the reward request below see the calls added since.
    const auto& calls = service->calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].what, "addListener");
    EXPECT_EQ(calls.back().what + " " + calls.back().argument, "show roadblitzInterstitial");
    service->notifyStarted("roadblitzInterstitial");
    EXPECT_THAT(log.raised, ElementsAre("opened"));

    controller->ShowRewardVideo(log.make("rewardOpened"), log.make("rewardClosed"), log.make("rewarded"));
    // The reward request registers the listener again although the interstitial already did.
    EXPECT_EQ(calls[calls.size() - 2].what, "addListener");
    EXPECT_EQ(calls.back().what + " " + calls.back().argument, "show rewardedVideo");

    // From now on notifications for every placement reach the controller.
    service->notifyStarted("roadblitzBanner1");
    service->notifyStarted("rewardedVideo");
    // The banner's callback, silent earlier, is raised now that the controller listens. Each name
    // appears once, so registering a second time does not deliver a notification twice.
    EXPECT_THAT(log.raised, ElementsAre("opened", "showed", "rewardOpened"));
}

// One row of the table below: a notification and the callbacks it should raise, in order. The
// result plays no part when started is true, so those rows just fill it in.
struct NotificationCase {
    const char* name;
    const char* placement;
    bool started; // onAdStarted, else onAdFinished with `result`
    engine::AdShowResult result;
    std::vector<std::string> raised;
};

class Notifications : public AdsServiceControllerTest,
                      public testing::WithParamInterface<NotificationCase> {};

// Each kind is requested twice with separate logs. No placement is ready and no frame runs, so
// nothing has been shown when the notification arrives: the callbacks are kept from the moment of
// the request, and the later set replaces the earlier one.
TEST_P(Notifications, RaiseTheLatestRequestsCallbacksByExactPlacementId) {
    const NotificationCase& c = GetParam();
    CallbackLog earlier;
    controller->ShowBanner(earlier.make("banner showed"));
    controller->ShowInterstitial(earlier.make("interstitial opened"), earlier.make("interstitial closed"));
    controller->ShowRewardVideo(earlier.make("reward opened"), earlier.make("reward closed"),
                                earlier.make("rewarded"));
    controller->ShowBanner(log.make("banner showed"));
    controller->ShowInterstitial(log.make("interstitial opened"), log.make("interstitial closed"));
    controller->ShowRewardVideo(log.make("reward opened"), log.make("reward closed"), log.make("rewarded"));

    if (c.started)
        controller->onAdStarted(c.placement);
    else
        controller->onAdFinished(c.placement, c.result);
    EXPECT_THAT(log.raised, ElementsAreArray(c.raised));
    EXPECT_THAT(earlier.raised, IsEmpty());
}

using R = engine::AdShowResult;
// A finished reward video raises closed and then rewarded, a skipped one only closed, and a failed
// one nothing. The interstitial closes on both finished and skipped. The banner answers only to a
// start. Ids that differ from a known one just by a capital letter match nothing, and neither does
// the plain "video" placement.
INSTANTIATE_TEST_SUITE_P(
    Cases, Notifications,
    testing::Values(
        NotificationCase{"RewardedStarted", "rewardedVideo", true, R::Failed, {"reward opened"}},
        NotificationCase{
            "InterstitialStarted", "roadblitzInterstitial", true, R::Failed, {"interstitial opened"}},
        NotificationCase{"BannerStarted", "roadblitzBanner1", true, R::Failed, {"banner showed"}},
        NotificationCase{
            "RewardedFinished", "rewardedVideo", false, R::Finished, {"reward closed", "rewarded"}},
        NotificationCase{"RewardedSkipped", "rewardedVideo", false, R::Skipped, {"reward closed"}},
        NotificationCase{"RewardedFailed", "rewardedVideo", false, R::Failed, {}},
        NotificationCase{
            "InterstitialFinished", "roadblitzInterstitial", false, R::Finished, {"interstitial closed"}},
        NotificationCase{
            "InterstitialSkipped", "roadblitzInterstitial", false, R::Skipped, {"interstitial closed"}},
        NotificationCase{"InterstitialFailed", "roadblitzInterstitial", false, R::Failed, {}},
        NotificationCase{"BannerFinished", "roadblitzBanner1", false, R::Finished, {}},
        NotificationCase{"PlainVideoStarted", "video", true, R::Failed, {}},
        NotificationCase{"OtherCaseStarted", "RewardedVideo", true, R::Failed, {}},
        NotificationCase{"OtherCaseFinished", "rewardedvideo", false, R::Finished, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// No callbacks have been stored yet, so every notification has to cope with empty ones.
TEST_F(AdsServiceControllerTest, NotificationsBeforeAnyRequestRaiseNothing) {
    controller->onAdReady("rewardedVideo");
    controller->onAdError("no fill");
    controller->onAdStarted("rewardedVideo");
    controller->onAdFinished("rewardedVideo", engine::AdShowResult::Finished);
    controller->onAdFinished("roadblitzInterstitial", engine::AdShowResult::Skipped);
    EXPECT_EQ(engine().hookErrors(), 0);
}

// The closed callback makes a new request while the controller is still handling the finished
// notification, which replaces the stored callbacks in the middle of that work. The first
// notification must still raise the first request's rewarded callback; reading it only after
// closed had run would raise the one from the new request.
TEST_F(AdsServiceControllerTest, ACallbackMayMakeANewRequestOfItsKind) {
    CallbackLog next;
    controller->ShowRewardVideo(log.make("opened"), engine::Action::lambda([&] {
                                    log.raised.push_back("closed");
                                    controller->ShowRewardVideo(next.make("opened"), next.make("closed"),
                                                                next.make("rewarded"));
                                }),
                                log.make("rewarded"));
    controller->onAdFinished("rewardedVideo", engine::AdShowResult::Finished);
    // The first request's rewarded callback was taken before the closed one replaced it.
    EXPECT_THAT(log.raised, ElementsAre("closed", "rewarded"));
    // This notification belongs to the request made inside the callback. It was skipped, so only
    // the new closed callback is raised.
    controller->onAdFinished("rewardedVideo", engine::AdShowResult::Skipped);
    EXPECT_THAT(next.raised, ElementsAre("closed"));
}

TEST_F(AdsServiceControllerTest, AWaitingRoutineEndsWithItsController) {
    controller->ShowRewardVideo(log.make("opened"), log.make("closed"), log.make("rewarded"));
    // The tests at 0 and 0.5 s are over and the routine is waiting for the one at 1.0 s when its
    // controller is destroyed.
    runFor(0.6, kStep);
    engine().destroy(&controller->gameObject());
    // Goes well past 1.5 s, when the reward video would have been shown had the routine outlived
    // its controller.
    runFor(3.0, kStep);
    EXPECT_THAT(service->callsOf("show"), IsEmpty());
    // The routine must be gone from the engine altogether, not merely have stopped showing
    // anything.
    EXPECT_EQ(engine().routineCount(), 0u);
}

} // namespace
