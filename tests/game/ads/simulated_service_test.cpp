// The simulated advertising service, headless: game id check, readiness per mode, full-screen
// placements that play for their length in real time (also while the game is paused) with a
// skip / close button, the banner strip, notifications delivered from the engine frame, and the
// overlay taking the input while it shows.
#include "EngineFixture.h"

#include "platform/services/SimulatedAdService.h"

#include "engine/Registry.h"
#include "engine/Time.h"
#include "engine/Widgets.h"

#include <fmt/format.h>

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using platform::services::AdPlacementKind;
using platform::services::SimulatedAdMode;
using platform::services::SimulatedAdOptions;
using platform::services::SimulatedAdService;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using R = engine::AdShowResult;

// Length of one simulated frame in seconds. The service's delays are whole numbers of these steps:
// 0.2 s is 4 frames, 5 s is 100 and 8 s is 160. That lets the tests check the state one frame
// before and one frame after a change.
constexpr double kStep = 0.05;
constexpr const char* kGameId = "1234567";

// Any result other than Finished and Skipped reads as "failed", so the expected strings in the
// tests cover three outcomes.
const char* resultText(R r) {
    return r == R::Finished ? "finished" : r == R::Skipped ? "skipped" : "failed";
}

/// Writes down every notification as "started rewardedVideo", "finished video skipped", ...
class RecordingListener : public engine::Component, public engine::IAdListener {
public:
    RecordingListener() = default;
    void onAdReady(const std::string& id) override { heard.push_back("ready " + id); }
    void onAdError(const std::string& message) override { errors.push_back(message); }
    void onAdStarted(const std::string& id) override { heard.push_back("started " + id); }
    void onAdFinished(const std::string& id, R result) override {
        heard.push_back(fmt::format("finished {} {}", id, resultText(result)));
    }
    /// What was heard apart from readiness.
    [[nodiscard]] std::vector<std::string> outcomes() const {
        // Readiness is announced at times that depend on the mode, and the tests that compare
        // outcomes exactly don't want it in between. rfind with position 0 can match only at the
        // very start, so it acts as a starts-with check and keeps a line that merely contains the
        // word.
        std::vector<std::string> out;
        for (const auto& h : heard)
            if (h.rfind("ready ", 0) != 0) out.push_back(h);
        return out;
    }
    // Keeps the order across all kinds of notification. Errors go to their own list, so a reason
    // given for a failure does not disturb the expected sequence.
    std::vector<std::string> heard;
    std::vector<std::string> errors;
};
// Makes the component available to scene text under this name. It differs from the class name, and
// the "type" entries in the scenes below must use this spelling.
const engine::ComponentRegistration<RecordingListener> kListenerRegistration{"RecordingAdListener"};

class SimulatedServiceTest : public testing_support::EngineFixture {
protected:
    // The game button is stretched from anchor 0,0 to 1,1 with no extra size, so it fills the
    // canvas and a tap in the centre hits it unless something lies on top. It also reacts to
    // Space, Escape and Left. Any input that gets past the advertisement therefore shows up in
    // gameClicks.
    SimulatedServiceTest() {
        engine().loadSceneText(R"({ "objects": [
            { "name": "Listener", "components": [ { "type": "RecordingAdListener" } ] },
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "GameButton", "components": [ { "type": "Button", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "size": [0, 0], "keys": ["Space", "Escape", "Left"] } ] } ] } ] })");
        // These plain pointers refer to components owned by their scene objects. A test that
        // destroys the object or loads another scene must not use them afterwards.
        listener = engine().find("Listener")->getComponent<RecordingListener>();
        gameButton = engine().find("GameButton")->getComponent<engine::Button>();
        gameButton->onClick.add(engine::Action::lambda([this] { ++gameClicks; }));
        frames(1, kStep);
    }

    // Creates the service, registers the listener and only then initialises, so that whatever
    // initialisation leads to has somebody to tell. The mode argument overwrites options.mode, so
    // the two cannot disagree. Calling start again builds the new service before the old one is
    // released; reset service first if they must not overlap.
    std::shared_ptr<SimulatedAdService> start(SimulatedAdMode mode, SimulatedAdOptions options) {
        options.mode = mode;
        service = std::make_shared<SimulatedAdService>(options, &engine());
        service->addListener(engine::Ref<engine::IAdListener>(listener));
        service->initialize(kGameId, false);
        return service;
    }
    std::shared_ptr<SimulatedAdService> start(SimulatedAdMode mode = SimulatedAdMode::Ready) {
        return start(mode, SimulatedAdOptions::forMode(mode));
    }

    /// Taps the centre of the window and presses and releases a key, as a player would.
    void pokeTheGame() {
        // Without an advertisement this gives three clicks: the tap, Space and Left. Escape is
        // left out on purpose, because it is also the back key that closes a closable
        // advertisement, which would change the state under test.
        const glm::vec2 centre = glm::vec2(engine().ui().screenSize()) * 0.5f;
        engine().queueInput({engine::InputKind::PointerDown, centre, {}});
        engine().queueInput({engine::InputKind::PointerUp, centre, {}});
        engine().queueInput({engine::InputKind::KeyDown, {}, "Space"});
        engine().queueInput({engine::InputKind::KeyUp, {}, "Space"});
        engine().queueInput({engine::InputKind::KeyDown, {}, "Left"});
        engine().queueInput({engine::InputKind::KeyUp, {}, "Left"});
        frames(1, kStep);
    }

    // Gives null when no such object exists; the tests use that to check that a part of the
    // overlay has gone.
    engine::GameObject* overlayPart(const std::string& name) { return engine().find(name); }

    std::shared_ptr<SimulatedAdService> service;
    RecordingListener* listener = nullptr;
    engine::Button* gameButton = nullptr;
    int gameClicks = 0;
};

TEST_F(SimulatedServiceTest, OnlyASevenDigitGameIdInitialises) {
    struct Case {
        std::string id;
        bool accepted;
    };
    // The id is judged as text, not as a number: "0000001" passes with its leading zeros, while "
    // 123456" and "-123456" have seven characters but only six digits and are refused.
    for (const Case& c :
         {Case{"1234567", true}, Case{"0000001", true}, Case{"123456", false}, Case{"12345678", false},
          Case{"12a4567", false}, Case{"", false}, Case{" 123456", false}, Case{"-123456", false}}) {
        SCOPED_TRACE("'" + c.id + "'");
        // Each case gets a local service that ends with the loop pass, so one id's outcome cannot
        // carry over to the next. The listener is shared, which is why its lists are emptied
        // below.
        auto s = std::make_shared<SimulatedAdService>(SimulatedAdOptions::forMode(SimulatedAdMode::Ready),
                                                      &engine());
        s->addListener(engine::Ref<engine::IAdListener>(listener));
        listener->errors.clear();
        listener->heard.clear();
        s->initialize(c.id, false);
        EXPECT_EQ(s->isInitialized(), c.accepted);
        // Longer than the 0.2 s that Ready mode needs, so a placement that is still not ready was
        // refused rather than merely slow.
        runFor(0.5, kStep);
        EXPECT_EQ(s->isReady("rewardedVideo"), c.accepted);
        // Even a service that refused its id has to answer a show with "failed"; a game waiting
        // for the end of an advertisement would otherwise wait forever.
        s->show("rewardedVideo");
        frames(1, kStep);
        if (c.accepted) {
            EXPECT_THAT(listener->outcomes(), ElementsAre("started rewardedVideo"));
            EXPECT_THAT(listener->errors, IsEmpty());
        } else {
            EXPECT_THAT(listener->outcomes(), ElementsAre("finished rewardedVideo failed"));
            ASSERT_FALSE(listener->errors.empty());
            // The first error is the one checked, since the failed show may add its own reason
            // after it.
            EXPECT_THAT(listener->errors.front(), HasSubstr("7-digit"));
        }
    }
}

struct ModeCase {
    SimulatedAdMode mode;
    double readyAfter; // infinity: never
};

class Modes : public SimulatedServiceTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, PlacementsBecomeReadyAfterTheModesDelay) {
    const ModeCase& c = GetParam();
    start(c.mode);
    const std::vector<std::string> ids = {"roadblitzBanner1", "roadblitzInterstitial", "rewardedVideo",
                                          "video"};
    // Ten seconds is five times the slowest finite delay in the table, long enough to tell "never"
    // from "late".
    if (std::isinf(c.readyAfter)) {
        runFor(10, kStep);
        for (const auto& id : ids)
            EXPECT_FALSE(service->isReady(id)) << id;
        EXPECT_THAT(listener->heard, IsEmpty());
        return;
    }
    // Stops one frame short of the delay: for 0.2 s this runs 0.15 s and nothing may be ready,
    // then one more step of 0.05 s must make every placement ready together.
    runFor(c.readyAfter - kStep, kStep);
    for (const auto& id : ids)
        EXPECT_FALSE(service->isReady(id)) << id;
    runFor(kStep, kStep);
    for (const auto& id : ids)
        EXPECT_TRUE(service->isReady(id)) << id;
    // The extra second gives a repeated readiness notice time to appear; the exact list below
    // would then not match.
    runFor(1, kStep);
    // Told once per placement.
    EXPECT_THAT(listener->heard,
                testing::UnorderedElementsAre("ready roadblitzBanner1", "ready roadblitzInterstitial",
                                              "ready rewardedVideo", "ready video"));
    EXPECT_FALSE(service->isReady("unknownPlacement"));
}

// Failing has the same 0.2 s delay as Ready because its placements do load; the failure comes when
// one is shown.
INSTANTIATE_TEST_SUITE_P(Each, Modes,
                         testing::Values(ModeCase{SimulatedAdMode::Ready, 0.2},
                                         ModeCase{SimulatedAdMode::Slow, 2.0},
                                         ModeCase{SimulatedAdMode::NeverReady, INFINITY},
                                         ModeCase{SimulatedAdMode::Failing, 0.2}),
                         [](const auto& info) {
                             // Test names may not contain a hyphen, so "never-ready" becomes
                             // "neverready".
                             std::string n = platform::services::simulatedAdModeName(info.param.mode);
                             std::erase(n, '-');
                             return n;
                         });

TEST_F(SimulatedServiceTest, AnInterstitialPlaysInRealTimeWhileThePauseHoldsTheGame) {
    // Uncapped is needed for the last check: in Ready mode the frequency cap would keep the
    // interstitial away for 90 s after it ends.
    start(SimulatedAdMode::Uncapped);
    runFor(0.3, kStep);
    engine::Time::setTimeScale(0);
    service->show("roadblitzInterstitial");
    ASSERT_TRUE(service->fullScreenAd());
    EXPECT_EQ(service->fullScreenAd()->kind, AdPlacementKind::Interstitial);
    EXPECT_THAT(listener->outcomes(), IsEmpty()) << "told from the next frame, not from inside show()";
    frames(1, kStep);
    EXPECT_THAT(listener->outcomes(), ElementsAre("started roadblitzInterstitial"));
    EXPECT_FALSE(service->isReady("roadblitzInterstitial")) << "used up while it shows";

    // One frame has already run since show(), so this brings the total to 0.05 + 4.9 = 4.95 s and
    // the advertisement must still be there. The next step reaches 5.0 s and ends it. The time
    // scale is 0 throughout, so a clock that follows game time would never get there.
    runFor(5.0 - 2 * kStep, kStep);
    EXPECT_TRUE(service->fullScreenAd());
    runFor(kStep, kStep);
    EXPECT_FALSE(service->fullScreenAd());
    EXPECT_THAT(listener->outcomes(),
                ElementsAre("started roadblitzInterstitial", "finished roadblitzInterstitial finished"));
    EXPECT_FALSE(overlayPart("AdFullScreen"));
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0) << "the service leaves the game's pause alone";

    // It loads again for the next showing.
    runFor(0.2, kStep);
    EXPECT_TRUE(service->isReady("roadblitzInterstitial"));
}

TEST_F(SimulatedServiceTest, InterstitialsAreFrequencyCappedButRewardedVideosNever) {
    struct Case {
        SimulatedAdMode mode;
        double cap; // real seconds after an interstitial ends before the next one is offered
    };
    for (const Case& c : {Case{SimulatedAdMode::Ready, 90}, Case{SimulatedAdMode::Slow, 90},
                          Case{SimulatedAdMode::Uncapped, 0}}) {
        SCOPED_TRACE(platform::services::simulatedAdModeName(c.mode));
        start(c.mode);
        // Covers the 2.0 s load of Slow mode, so the same wait serves all three modes.
        runFor(2.1, kStep);
        service->show("roadblitzInterstitial");
        // The interstitial ends after 5.0 s, which leaves 0.1 s, or two steps, already counting
        // towards the cap. The sum further down takes them off again.
        runFor(5.1, kStep);
        ASSERT_FALSE(service->fullScreenAd());
        listener->heard.clear();
        listener->errors.clear();

        // A rewarded video is the player's own choice: it is offered at once.
        runFor(2.1, kStep);
        EXPECT_TRUE(service->isReady("rewardedVideo"));
        EXPECT_EQ(service->isReady("roadblitzInterstitial"), c.cap == 0);
        // Asks in spite of the cap: a capped show must neither open anything nor stay silent, but
        // fail with a reason.
        service->show("roadblitzInterstitial");
        frames(1, kStep);
        if (c.cap > 0) {
            EXPECT_FALSE(service->fullScreenAd());
            EXPECT_THAT(listener->outcomes(), ElementsAre("finished roadblitzInterstitial failed"));
            ASSERT_FALSE(listener->errors.empty());
            EXPECT_THAT(listener->errors.back(), HasSubstr("frequency capped"));
            // Since the advertisement ended, 0.1 + 2.1 + 0.05 s have passed. For a cap of 90 this
            // runs another 87.3 s and stops at 89.55 s, just inside it. The 0.6 s that follow lead
            // to 90.15 s, just past it.
            runFor(c.cap - 2.1 - 2 * kStep - 0.5, kStep);
            EXPECT_FALSE(service->isReady("roadblitzInterstitial")) << "still inside the cap";
            runFor(0.6, kStep);
            EXPECT_TRUE(service->isReady("roadblitzInterstitial")) << "offered again once the cap has passed";
        } else {
            EXPECT_TRUE(service->fullScreenAd());
            // Lets the second showing play to its end before the service is taken down.
            runFor(5.1, kStep);
        }
        // Releases this mode's service and gives the engine a frame to drop its overlay before the
        // next pass creates another one. Otherwise a lookup by name could meet parts of both.
        service.reset();
        frames(1, kStep);
    }
}

TEST_F(SimulatedServiceTest, TheInterstitialsSkipButtonCountsDownThenSkips) {
    start();
    runFor(0.3, kStep);
    service->show("roadblitzInterstitial");
    frames(1, kStep);
    engine::GameObject* close = overlayPart("AdCloseButton");
    ASSERT_NE(close, nullptr);
    auto* caption = engine().find("AdCloseCaption")->getComponent<engine::Text>();
    // One frame has run, so 1.95 s of the two-second wait are left and the caption shows 2. A
    // second later 0.95 s are left and it shows 1, and after another second the wait is over and
    // the number disappears.
    EXPECT_EQ(caption->text, "Skip in 2");
    // A direct call is refused in the same way as a tap while the countdown runs, and the false
    // result tells the caller so.
    EXPECT_FALSE(service->closeFullScreenAd());
    tap("AdCloseButton"); // not interactable yet: nothing happens
    runFor(1.0, kStep);
    EXPECT_EQ(caption->text, "Skip in 1");
    EXPECT_TRUE(service->fullScreenAd());
    runFor(1.0, kStep);
    EXPECT_EQ(caption->text, "Skip");
    EXPECT_TRUE(service->fullScreenAd()->closable);
    tap("AdCloseButton");
    frames(1, kStep);
    EXPECT_FALSE(service->fullScreenAd());
    EXPECT_THAT(listener->outcomes(),
                ElementsAre("started roadblitzInterstitial", "finished roadblitzInterstitial skipped"));
}

TEST_F(SimulatedServiceTest, ARewardedVideoFinishesAfterItsLengthOrIsSkippedWhenClosedEarly) {
    start();
    runFor(0.3, kStep);
    service->show("rewardedVideo");
    frames(1, kStep);
    // Of the 8 s, 7.95 are left after the first frame, shown as 8. Running 8.0 s more therefore
    // passes the end by one frame.
    EXPECT_EQ(engine().find("AdCountdown")->getComponent<engine::Text>()->text, "Reward in 8");
    EXPECT_TRUE(service->fullScreenAd()->closable) << "a rewarded video can be closed at any time";
    runFor(8.0, kStep);
    EXPECT_FALSE(service->fullScreenAd());

    // The placement was used up by the first showing and has to load again, which takes 0.2 s.
    runFor(0.3, kStep);
    service->show("rewardedVideo");
    // Only 3 of the 8 seconds have played when the back key arrives, so closing counts as skipped
    // and earns no reward.
    runFor(3.0, kStep);
    // The phone's back key closes it.
    engine().queueInput({engine::InputKind::KeyDown, {}, "Escape"});
    engine().queueInput({engine::InputKind::KeyUp, {}, "Escape"});
    frames(2, kStep);
    EXPECT_THAT(listener->outcomes(), ElementsAre("started rewardedVideo", "finished rewardedVideo finished",
                                                  "started rewardedVideo", "finished rewardedVideo skipped"));
    // The game's button listens to Escape as well, so zero clicks proves that the overlay kept the
    // key to itself.
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(SimulatedServiceTest, NeverReadyAndFailingShowsReportFailedWithoutShowing) {
    struct Case {
        SimulatedAdMode mode;
        double wait;
    };
    for (const Case& c : {Case{SimulatedAdMode::NeverReady, 1.5}, Case{SimulatedAdMode::Failing, 0.5}}) {
        SCOPED_TRACE(platform::services::simulatedAdModeName(c.mode));
        listener->heard.clear();
        start(c.mode);
        runFor(c.wait, kStep);
        // The two modes fail for different reasons: NeverReady has nothing loaded, while Failing
        // says it is ready and then cannot show. Callers get the same "failed" result in both, so
        // isReady() returning true is no promise that a show will succeed.
        EXPECT_EQ(service->isReady("rewardedVideo"), c.mode == SimulatedAdMode::Failing);
        service->show("rewardedVideo");
        service->show("roadblitzInterstitial");
        EXPECT_FALSE(service->fullScreenAd());
        frames(1, kStep);
        EXPECT_THAT(listener->outcomes(),
                    ElementsAre("finished rewardedVideo failed", "finished roadblitzInterstitial failed"));
        EXPECT_FALSE(overlayPart("AdFullScreen"));
    }
}

TEST_F(SimulatedServiceTest, ShowsThatCannotBeServedFailWithAReason) {
    start();
    service->show("rewardedVideo"); // not loaded yet
    runFor(0.3, kStep);
    service->show("nothingSetUp");
    service->show("roadblitzBanner1"); // a banner is not full-screen
    // The one request in this test that can be served. It holds the full-screen place, so the
    // interstitial asked for in the same frame is turned away and the video stays.
    service->show("rewardedVideo");
    service->show("roadblitzInterstitial"); // while the video shows
    frames(1, kStep);
    EXPECT_THAT(listener->outcomes(),
                ElementsAre("finished rewardedVideo failed", "finished nothingSetUp failed",
                            "finished roadblitzBanner1 failed", "started rewardedVideo",
                            "finished roadblitzInterstitial failed"));
    // Five shows were requested and one started; each of the other four gives one error along with
    // its "failed" outcome.
    EXPECT_EQ(listener->errors.size(), 4u);
    EXPECT_EQ(service->fullScreenAd()->placementId, "rewardedVideo");
}

TEST_F(SimulatedServiceTest, TheBannerIsAStripAtTheBottomCentre) {
    start();
    runFor(0.3, kStep);
    service->setBannerPosition("bottom center");
    service->showBanner("roadblitzBanner1");
    service->showBanner("roadblitzBanner1"); // already showing: told once
    frames(2, kStep);
    EXPECT_EQ(service->visibleBanner(), "roadblitzBanner1");
    EXPECT_THAT(listener->outcomes(), ElementsAre("started roadblitzBanner1"));

    engine::GameObject* banner = overlayPart("AdBanner");
    ASSERT_NE(banner, nullptr);
    const engine::Rect r = engine().ui().screenRect(*banner->getComponent<engine::Panel>());
    const glm::ivec2 screen = engine().ui().screenSize();
    EXPECT_NEAR(r.center().x, screen.x * 0.5f, 0.5f);
    // Screen y grows downwards, so y + h is the lower edge and has to meet the window's height.
    // Half a pixel of tolerance allows for rounding.
    EXPECT_NEAR(r.y + r.h, float(screen.y), 0.5f);
    EXPECT_GT(r.w, r.h);
    EXPECT_LT(r.h, screen.y * 0.1f);

    service->hideBanner();
    frames(1, kStep);
    EXPECT_FALSE(overlayPart("AdBanner"));
    EXPECT_FALSE(service->visibleBanner());
}

TEST_F(SimulatedServiceTest, ABannerAskedForEarlyShowsOnceLoadedAndAFailingOneNever) {
    start(SimulatedAdMode::Slow);
    // Asked for before anything has loaded. The request is remembered, unlike an early full-screen
    // show, which fails at once: at 1.9 s there is still no banner, and at 2.05 s, past the 2.0 s
    // load, it appears without a second call.
    service->showBanner("roadblitzBanner1");
    runFor(1.9, kStep);
    EXPECT_FALSE(service->visibleBanner());
    runFor(0.15, kStep);
    EXPECT_EQ(service->visibleBanner(), "roadblitzBanner1");
    EXPECT_THAT(listener->outcomes(), ElementsAre("started roadblitzBanner1"));

    listener->heard.clear();
    listener->errors.clear();
    start(SimulatedAdMode::Failing);
    runFor(0.5, kStep);
    // The placement has been loaded since 0.2 s, so this failure comes from showing it. A banner
    // has no "finished" outcome to report, which is why only the error list fills.
    service->showBanner("roadblitzBanner1");
    runFor(1.0, kStep);
    EXPECT_FALSE(service->visibleBanner());
    EXPECT_THAT(listener->outcomes(), IsEmpty());
    EXPECT_FALSE(listener->errors.empty());
}

TEST_F(SimulatedServiceTest, TheFullScreenOverlayTakesEveryInputWhileItShows) {
    start();
    runFor(0.3, kStep);
    pokeTheGame();
    ASSERT_EQ(gameClicks, 3) << "the game's button works without an ad: tap, Space, Left";
    gameClicks = 0;

    service->show("roadblitzInterstitial");
    frames(1, kStep);
    // Sends the same three inputs that gave three clicks a moment ago, so a count of zero can only
    // be the overlay's doing.
    pokeTheGame();
    engine().queueInput({engine::InputKind::KeyDown, {}, "Escape"}); // the skip button is not ready
    engine().queueInput({engine::InputKind::KeyUp, {}, "Escape"});
    frames(1, kStep);
    EXPECT_EQ(gameClicks, 0);
    EXPECT_TRUE(service->fullScreenAd());

    // Longer than the 5 s interstitial, so the overlay has gone before the game is poked again.
    runFor(6, kStep);
    pokeTheGame();
    EXPECT_EQ(gameClicks, 3) << "input reaches the game again after the ad";
}

TEST_F(SimulatedServiceTest, AListenerIsToldOnceAndNeverAfterItIsGone) {
    start();
    service->addListener(engine::Ref<engine::IAdListener>(listener)); // a second time
    // Adding a listener that is already registered leaves one entry, otherwise every notification
    // would arrive twice.
    EXPECT_EQ(service->listenerCount(), 1u);
    runFor(0.3, kStep);
    service->show("video");
    frames(1, kStep);
    EXPECT_THAT(listener->outcomes(), ElementsAre("started video"));

    // From here on the listener pointer must not be used. The service holds an engine::Ref instead
    // of a plain pointer, so it can notice that the component has gone and drop it from the count.
    engine().destroy(&listener->gameObject());
    frames(1, kStep);
    runFor(6, kStep); // the video finishes with nobody to tell
    EXPECT_EQ(service->listenerCount(), 0u);
    EXPECT_FALSE(service->fullScreenAd());
}

TEST_F(SimulatedServiceTest, AVideoGoesOnAcrossASceneLoad) {
    start();
    runFor(0.3, kStep);
    service->show("rewardedVideo");
    runFor(1, kStep);
    // Replaces the scene while the video plays. The fixture's listener and gameButton belonged to
    // the old one, so the new listener is looked up and registered separately.
    engine().loadSceneText(
        R"({ "objects": [ { "name": "Listener", "components": [ { "type": "RecordingAdListener" } ] } ] })");
    auto* next = engine().find("Listener")->getComponent<RecordingListener>();
    service->addListener(engine::Ref<engine::IAdListener>(next));
    ASSERT_NE(service->overlay(), nullptr);
    // The overlay lives in the persistent scene, which a scene load leaves in place; in the level
    // scene it would have vanished with the video half played.
    EXPECT_EQ(service->overlay()->scene(), &engine().persistentScene());
    // Together with the second before the load this makes 8.1 s, just past the video's 8 s. The
    // new listener came after the start, so the finish is all it hears.
    runFor(7.1, kStep);
    EXPECT_THAT(next->outcomes(), ElementsAre("finished rewardedVideo finished"));
}

TEST_F(SimulatedServiceTest, TheOverlayGoesWithTheService) {
    start();
    // The overlay object exists as soon as the service has started, before any advertisement is
    // shown, so there is something to clean up.
    ASSERT_NE(service->overlay(), nullptr);
    service.reset();
    frames(1, kStep);
    EXPECT_TRUE(engine().persistentScene().roots().empty());
}

TEST(SimulatedServiceModes, TheFactoryTakesTheModeNames) {
    engine::Engine engine{engine::Engine::Options{}};
    // Takes every name to its mode and back, then through the factory, so a mode added to one of
    // the tables but not to the others is noticed.
    for (const std::string& name : platform::services::simulatedAdModeNames()) {
        auto mode = platform::services::simulatedAdModeFromName(name);
        ASSERT_TRUE(mode) << name;
        EXPECT_EQ(platform::services::simulatedAdModeName(*mode), name);
        auto s = platform::services::makeSimulatedAdService(name, engine);
        // The factory returns the general service type; the cast is needed to reach options() and
        // see which mode was really chosen.
        auto* simulated = dynamic_cast<SimulatedAdService*>(s.get());
        ASSERT_NE(simulated, nullptr);
        EXPECT_EQ(simulated->options().mode, *mode);
    }
    EXPECT_THAT(platform::services::simulatedAdModeNames(),
                ElementsAre("ready", "slow", "never-ready", "failing", "uncapped"));
    try {
        platform::services::makeSimulatedAdService("sometimes", engine);
        FAIL() << "an unknown mode was accepted";
    } catch (const std::invalid_argument& e) {
        // The message has to repeat the wrong name and list the valid ones, so that a typing error
        // in a setting can be put right from the text alone.
        EXPECT_THAT(e.what(), HasSubstr("'sometimes'"));
        EXPECT_THAT(e.what(), HasSubstr("never-ready"));
    }
}

} // namespace
