// The game controller over the shipped level scene: loading, distance, rewards, deaths, coins,
// revives, advertisements and the scene changes its buttons make.
#include "LevelSceneFixture.h"

#include "Structure/CoreLayer/Interfaces/NotImplementedError.h"

#include "engine/Callback.h"

#include <glm/glm.hpp>

#include <tuple>

namespace controller_test {
namespace {

using Structure::Globals;
using Structure::CoreLayer::DatabaseServices::GameTypeUpdateService;
using Structure::CoreLayer::DatabaseServices::SettingsUpdateService;

using ControllerLoading = LevelSceneFixture;
using ControllerRun = LevelSceneFixture;

// Expected values for one stored level. The gifts are 500 and 2500 times the level, so level 4
// gives 2000 and 10000. The distance is 40009 plus 10000 per level, which makes 80009 for level 4,
// and it stops growing at 100009: levels 6 and 9 share that length.
struct LevelCase {
    int level;
    int totalDistance;
    int wonGift;
    int freeOrAdGift;
};

TEST_F(ControllerLoading, LevelDistanceAndRewardsFollowTheStoredLevel) {
    const LevelCase cases[] = {
        {1, 50009, 500, 2500},    {2, 60009, 1000, 5000},   {4, 80009, 2000, 10000},
        {6, 100009, 3000, 15000}, {9, 100009, 4500, 22500},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.level);
        // Every pass starts the scene anew with another stored level, so the reference from the
        // pass before must not be kept.
        LandGameController& game = Start(c.level);
        ASSERT_EQ(game.LoadError(), "");
        EXPECT_EQ(game.Level(), c.level);
        EXPECT_EQ(game.TotalDistance(), c.totalDistance);
        EXPECT_EQ(game.WonGift(), c.wonGift);
        EXPECT_EQ(game.FreeOrAdGift(), c.freeOrAdGift);
        EXPECT_EQ(game.ReviveCost(), c.level * 1000);
    }
}

TEST_F(ControllerLoading, TheFirstDistanceIsPublishedBeforeTheFirstFrameAndTheRunWaitsPaused) {
    LandGameController& game = Load(3);
    ASSERT_EQ(game.LoadError(), "");
    std::vector<std::pair<int, int>> seen;
    // Subscribing after the load still catches the first value, because the controller holds it
    // back until the first frame. Listeners created with the same scene get the chance to
    // subscribe in time.
    game.DistanceChangedObservable().add(engine::Callback<int, int>::lambda(
        [&seen](int walked, int total) { seen.emplace_back(walked, total); }));
    EXPECT_TRUE(seen.empty()) << "nothing is published while the scene is being created";
    Frames(1);
    ASSERT_FALSE(seen.empty());
    // Level 3 gives 40009 + 3 × 10000 = 70009, with nothing walked yet.
    EXPECT_EQ(seen.front(), std::make_pair(0, 70009));
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
    // Paused: no physics step, so nothing more is published however long the start screen waits.
    const auto published = seen.size();
    Frames(30);
    EXPECT_EQ(seen.size(), published);
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
}

TEST_F(ControllerRun, WalkedDistanceIsTheTruncatedStraightLineFromTheStart) {
    LandGameController& game = Start();
    // Starts with values the controller cannot publish, so a missing notification is not mistaken
    // for a walked distance of 0.
    std::pair<int, int> last{-1, -1};
    game.DistanceChangedObservable().add(engine::Callback<int, int>::lambda([&last](int walked, int total) {
        last = {walked, total};
    }));
    struct Offset {
        glm::vec3 delta;
        int reported;
    };
    const Offset offsets[] = {
        {{0, 0, 123.9F}, 123}, // forward, truncated rather than rounded
        {{0, 40, 0}, 40},      // straight up: height counts
        {{3, 4, 0}, 5},        // lateral offset counts too
        {{0, 0, 0.99F}, 0},
    };
    engine::Transform& car = game.Player()->GetGameObject()->transform();
    const glm::vec3 start = game.StartPosition();
    for (const Offset& o : offsets) {
        SCOPED_TRACE(o.reported);
        // Every offset is measured from the start position, not from the previous one, so the
        // cases do not add up. For {3, 4, 0} the distance is the root of 9 + 16, which is 5.
        car.setPosition(start + o.delta);
        // Called directly instead of running a frame, so that no physics step can move the car
        // between placing and measuring it.
        game.onFixedUpdate();
        EXPECT_EQ(game.WalkingDistance(), o.reported);
        EXPECT_EQ(last, std::make_pair(o.reported, 50009));
    }
}

TEST_F(ControllerRun, EachDeathCountsUpAndPausesAndReportsTheRevivePrice) {
    LandGameController& game = Start(2);
    std::vector<std::tuple<int, bool, int>> killed;
    game.PlayerKilledObservable().add(engine::Callback<int, bool, int>::lambda(
        [&killed](int n, bool adsRemoved, int cost) { killed.emplace_back(n, adsRemoved, cost); }));

    game.startBtnClickedEventHandler();
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    game.Player()->DecreaseHealth(1000); // through the car's health, as a crash does
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
    // A revive alone leaves the game paused, so each round needs Resume as well before the car can
    // die again.
    game.freeReviveBtnClickedEventHandler();
    game.resumeBtnClickedEventHandler();
    game.Player()->Destroy(false);
    game.freeReviveBtnClickedEventHandler();
    game.resumeBtnClickedEventHandler();
    game.Player()->Destroy(false);

    ASSERT_EQ(killed.size(), 3U);
    EXPECT_EQ(killed[0], std::make_tuple(1, false, 2000));
    // The price reported with a death is level × 1000, here 2000, and stays the same for the third
    // death. The amount a coin revive really takes is also multiplied by the number of deaths, so
    // the two differ from the second death on.
    EXPECT_EQ(killed[2], std::make_tuple(3, false, 2000));
    EXPECT_EQ(game.ReviveNumber(), 3) << "revives do not reset the death count";
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
}

TEST_F(ControllerRun, DeathReportsTheAdsRemovedFlag) {
    LandGameController& game = Start();
    // Set after the scene has loaded: the flag has to be read at the moment of death, not
    // remembered from the start.
    SettingsUpdateService::GetInstance().RemoveAds();
    bool seenFlag = false;
    game.PlayerKilledObservable().add(engine::Callback<int, bool, int>::lambda(
        [&seenFlag](int /*n*/, bool adsRemoved, int /*cost*/) { seenFlag = adsRemoved; }));
    game.startBtnClickedEventHandler();
    game.Player()->Destroy(false);
    EXPECT_TRUE(seenFlag);
}

TEST_F(ControllerRun, FinishingStoresTheNextLevelWithoutAnUpperBound) {
    LandGameController& game = Start(10);
    std::vector<std::tuple<bool, int, int>> finished;
    game.GameFinishedObservable().add(engine::Callback<bool, int, int>::lambda(
        [&finished](bool adsRemoved, int won, int extra) { finished.emplace_back(adsRemoved, won, extra); }));
    game.startBtnClickedEventHandler();
    // Winning and finishing are separate steps. The win line leaves time running; the finish
    // pauses, stores the next level and announces the rewards, so a test that stops after the win
    // would find nothing stored.
    game.Player()->PlayerISWon();
    EXPECT_EQ(engine::Time::timeScale(), 1.0) << "the car drives on from the win line to the finish";
    game.Player()->PlayerIsFinish();

    EXPECT_EQ(engine::Time::timeScale(), 0.0);
    EXPECT_EQ(GameTypeUpdateService::GetInstance(1).GetLevel(), 11);
    EXPECT_EQ(Stored("gameType", "Level"), 11.0) << "the level is written at once";
    ASSERT_EQ(finished.size(), 1U);
    // Level 10 gives 10 × 500 and 10 × 2500. If the level were raised before the rewards were
    // worked out, these would be 5500 and 27500.
    EXPECT_EQ(finished[0], std::make_tuple(false, 5000, 25000)) << "rewards of the level just played";
}

TEST_F(ControllerRun, CoinChangesReportOldAndNewCounts) {
    LandGameController& game = Start(1, 41);
    std::vector<std::pair<int, int>> changes;
    game.CoinsChangedObservable().add(
        engine::Callback<int, int>::lambda([&changes](int from, int to) { changes.emplace_back(from, to); }));
    // Starting from 41 coins, the two calls give 42 and then 40. Each notification carries the
    // count before and after its own change, so the second begins where the first ended.
    game.IncreaseCoinsCounter(1);
    game.DecreaseCoinsCounter(2);
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_EQ(changes[0], std::make_pair(41, 42));
    EXPECT_EQ(changes[1], std::make_pair(42, 40));
    EXPECT_EQ(Coins(), 40);
}

TEST_F(ControllerLoading, AnInterstitialIsRequestedAtLoadOnlyAfterANextLevel) {
    Start();
    Frames(2);
    // The first run after starting must not open with an interstitial; the playing count decides,
    // and it is still 1 here.
    EXPECT_EQ(ads_->shownCount(kInterstitial), 0);
    EXPECT_FALSE(ads_->banners.empty()) << "the banner is requested at every load";

    Controller().nextLevelBtnClickedEventHandler();
    Frames(3); // the reload happens at the end of the frame, the request before the next one
    // The count is a global, so it survives the reload that replaces the controller. That is how
    // the new controller knows it follows a next level.
    EXPECT_EQ(Globals::PlayingCount, 2);
    EXPECT_EQ(Controller().LoadError(), "");
    EXPECT_EQ(ads_->shownCount(kInterstitial), 1);
}

TEST_F(ControllerRun, CoinReviveNeedsTheFullPriceOfThisDeath) {
    struct CoinCase {
        int coins;
        bool revives;
        int coinsAfter;
    };
    // One coin below the price and exactly the price. The second case ends at 0, so the check is
    // "at least", not "more than".
    const CoinCase cases[] = {{5999, false, 5999}, {6000, true, 0}};
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.coins);
        // The toast recorder is shared by both passes, so messages from the first would be counted
        // in the second.
        toast_->messages.clear();
        LandGameController& game = Start(3, c.coins);
        std::vector<std::pair<int, int>> changes;
        game.CoinsChangedObservable().add(engine::Callback<int, int>::lambda(
            [&changes](int from, int to) { changes.emplace_back(from, to); }));
        int revived = 0;
        game.PlayerRevivedeObservable().add(engine::Action::lambda([&revived] { ++revived; }));

        game.startBtnClickedEventHandler();
        game.Player()->Destroy(false);
        game.freeReviveBtnClickedEventHandler(); // the first death is revived for free
        game.resumeBtnClickedEventHandler();
        game.Player()->Destroy(false);
        ASSERT_EQ(game.ReviveNumber(), 2);
        // The free revive above was announced too; resetting the counter leaves just the coin
        // revive to be counted.
        revived = 0;

        game.coinReviveBtnClickedEventHandler(); // 2 × 3 × 1000
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(revived, c.revives ? 1 : 0);
        if (c.revives) {
            EXPECT_TRUE(toast_->messages.empty());
            ASSERT_EQ(changes.size(), 1U);
            // The whole price leaves in one change, so a coin display gets a single update from
            // 6000 to 0.
            EXPECT_EQ(changes[0], std::make_pair(6000, 0));
        } else {
            ASSERT_EQ(toast_->messages.size(), 1U);
            EXPECT_EQ(toast_->messages[0], "No Enugh Coins");
            EXPECT_TRUE(changes.empty());
        }
        EXPECT_EQ(engine::Time::timeScale(), 0.0);
    }
}

TEST_F(ControllerRun, ReviveClearsBarriersAndEnemyProjectilesFromTheirRootsAndStaysPaused) {
    LandGameController& game = Start();
    // Only the child carries the tag. Clearing the tagged object alone would leave this untagged
    // root behind, so the revive has to climb from the part to its root.
    engine::GameObject& barrierRoot = engine_->createObject("BarrierGroup");
    engine::GameObject& barrierPart = engine_->createObject("BarrierPart");
    barrierPart.setTag("barrier");
    barrierPart.transform().setParent(&barrierRoot.transform());
    engine::GameObject& loneBarrier = engine_->createObject("Barrier");
    loneBarrier.setTag("barrier");
    engine::GameObject& shot = engine_->createObject("Shot");
    shot.setTag("enemyProjectile");
    engine::GameObject& enemy = engine_->createObject("Enemy");
    enemy.setTag("enemyCar");
    Frames(1);

    game.startBtnClickedEventHandler();
    Frames(1);
    game.Player()->Destroy(false);
    game.freeReviveBtnClickedEventHandler();
    // Gives the engine frames to carry out the removals before the objects are looked for.
    Frames(2);

    EXPECT_TRUE(engine_->findAllWithTag("barrier").empty());
    EXPECT_TRUE(engine_->findAllWithTag("enemyProjectile").empty());
    EXPECT_EQ(engine_->find("BarrierGroup"), nullptr) << "the barrier's root goes with it";
    EXPECT_NE(engine_->find("Enemy"), nullptr) << "enemy cars stay";
    EXPECT_EQ(engine::Time::timeScale(), 0.0) << "a revive waits for Resume";
    game.resumeBtnClickedEventHandler();
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
}

TEST_F(ControllerRun, AnAdReviveNeedsACompletedVideo) {
    LandGameController& game = Start();
    int revived = 0;
    game.PlayerRevivedeObservable().add(engine::Action::lambda([&revived] { ++revived; }));
    game.startBtnClickedEventHandler();
    game.Player()->Destroy(false);

    // This only requests the video. Nothing is revived until the advertisement reports how it
    // ended, which the test decides with finish().
    game.adReviveBtnClickedEventHandler();
    Frames(1);
    ASSERT_EQ(ads_->shownCount(kRewardedVideo), 1);
    ads_->finish(kRewardedVideo, engine::AdShowResult::Skipped);
    EXPECT_EQ(revived, 0) << "closed without the reward: the revive screen stays";

    // A skipped video must leave the button usable: the same death can ask for another one, and
    // the count of shown videos goes to 2.
    game.adReviveBtnClickedEventHandler();
    Frames(1);
    ASSERT_EQ(ads_->shownCount(kRewardedVideo), 2);
    ads_->finish(kRewardedVideo, engine::AdShowResult::Finished);
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
}

TEST_F(ControllerRun, WithAdsRemovedTheAdReviveAndPauseShowNothing) {
    LandGameController& game = Start();
    SettingsUpdateService::GetInstance().RemoveAds();
    // Counted after the scene has started, so anything requested while loading is not held against
    // the buttons below.
    const auto shownBefore = ads_->shown.size();
    int revived = 0;
    game.PlayerRevivedeObservable().add(engine::Action::lambda([&revived] { ++revived; }));
    game.startBtnClickedEventHandler();
    game.pauseBtnClickedEventHandler();
    game.resumeBtnClickedEventHandler();
    game.Player()->Destroy(false);
    game.adReviveBtnClickedEventHandler();
    Frames(2);
    EXPECT_EQ(ads_->shown.size(), shownBefore);
    // The handler does nothing at all once ads are removed; in particular it does not hand out the
    // revive for free.
    EXPECT_EQ(revived, 0);
}

TEST_F(ControllerRun, PausingTwiceRequestsTwoInterstitialsAndStaysPaused) {
    LandGameController& game = Start();
    Tap("StartBtn");
    Frames(1);
    ASSERT_EQ(engine::Time::timeScale(), 1.0);
    const int before = ads_->shownCount(kInterstitial);
    Tap("PauseBtn");
    Frames(1);
    // Goes straight to the handler while the game is already paused. A second pause asks for
    // another interstitial and must not toggle the game back to running.
    game.pauseBtnClickedEventHandler();
    Frames(1);
    EXPECT_EQ(ads_->shownCount(kInterstitial), before + 2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
}

TEST_F(ControllerRun, RestartKeepsThePlayingCountAndNextLevelRaisesIt) {
    Start();
    // The controller is fetched again for every step, because each of these buttons reloads the
    // scene and replaces it.
    Controller().restartBtnClicked();
    Frames(2);
    EXPECT_EQ(Globals::PlayingCount, 1);
    EXPECT_EQ(Controller().LoadError(), "");
    EXPECT_EQ(engine::Time::timeScale(), 0.0) << "the reloaded run waits paused";

    Controller().nextLevelBtnClickedEventHandler();
    Frames(2);
    EXPECT_EQ(Globals::PlayingCount, 2);
    // Restarting after a next level keeps the count at 2; it is neither raised nor set back to 1.
    Controller().restartBtnClicked();
    Frames(2);
    EXPECT_EQ(Globals::PlayingCount, 2);
}

TEST_F(ControllerRun, TheAudioButtonTogglesTheStoredVolume) {
    LandGameController& game = Start();
    ASSERT_EQ(SettingsUpdateService::GetInstance().GetAudioVolume(), 1.0F);
    game.audioBtnAction();
    // The value is checked in the service and in the saved data, because a toggle that changed
    // only the one in memory would be lost at the next start.
    EXPECT_EQ(SettingsUpdateService::GetInstance().GetAudioVolume(), 0.0F);
    EXPECT_EQ(Stored("settings", "AudioVolume"), 0.0);
    game.audioBtnAction();
    EXPECT_EQ(SettingsUpdateService::GetInstance().GetAudioVolume(), 1.0F);
    EXPECT_EQ(Stored("settings", "AudioVolume"), 1.0);
}

TEST_F(ControllerRun, SceneIteratorFactoryIsNotSupported) {
    LandGameController& game = Start();
    // The call must throw this particular type, so a caller can tell an unsupported operation from
    // an ordinary failure.
    EXPECT_THROW(game.SceneIteratorFactory(), Structure::CoreLayer::Interfaces::NotImplementedError);
}

TEST_F(ControllerLoading, AMissingTaggedObjectStopsTheLoadingAndTellsThePlayer) {
    Load(); // seeds the saved game
    // Clears what the first load may have left, so the single message expected below belongs to
    // the broken scene.
    fatal_->messages.clear();
    // The level scene without its end controller.
    engine_->loadSceneText(R"({ "objects": [
        { "name": "GameLauncher", "components": [ { "type": "GameLauncher" } ] },
        { "template": "LandGame/level/Lanes" },
        { "template": "LandGame/level/DestructionController" },
        { "template": "LandGame/level/AudioController" },
        { "template": "LandGame/level/SceneController" },
        { "template": "LandGame/level/Camera" },
        { "template": "LandGame/level/AdManager" },
        { "name": "GameController", "components": [ { "type": "LandGameController" } ] } ] })",
                           "level without end");
    LandGameController& game = Controller();
    // The error names the tag that was not found, both in LoadError() and in the message for the
    // player, so the missing object can be identified from either.
    EXPECT_NE(game.LoadError().find("endController"), std::string::npos) << game.LoadError();
    ASSERT_EQ(fatal_->messages.size(), 1U);
    EXPECT_NE(fatal_->messages[0].second.find("endController"), std::string::npos);
    // The broken run never starts: frames pass without a crash and publish nothing.
    std::vector<int> totals;
    // Subscribing has to work on a controller that failed to load, since other components may do
    // so without knowing about the failure.
    game.DistanceChangedObservable().add(engine::Callback<int, int>::lambda(
        [&totals](int /*walked*/, int total) { totals.push_back(total); }));
    Frames(3);
    EXPECT_TRUE(totals.empty());
    // The saved level is the one seeded by the first load; a run that never began must not advance
    // it.
    EXPECT_EQ(GameTypeUpdateService::GetInstance(1).GetLevel(), 1) << "nothing stored is touched";
}

} // namespace
} // namespace controller_test
