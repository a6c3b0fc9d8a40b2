// The game controller's guards over the shipped level scene: one death per life, one finish per
// level, rewarded videos and interstitials that arrive late, rewards earned before the player
// leaves the finish screen, the exact coin count at every resting point, the Exit button; and the
// audio half of pause, a chosen car other than the first, and loads that cannot find their car,
// gun or game type.
#include "LevelSceneFixture.h"

#include "Structure/CoreLayer/Models/PlayerModel.h"
#include "Structure/TopLayer/Controllers/GuiControllers/FailedState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiFinishController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiMainController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/PlayingState.h"

#include "engine/Callback.h"

#include <SQLiteCpp/Database.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace controller_test {
namespace {

using Structure::CoreLayer::DatabaseServices::GameTypeUpdateService;
using Structure::CoreLayer::DatabaseServices::SettingsUpdateService;
using Structure::TopLayer::Controllers::GuiControllers::FailedState;
using Structure::TopLayer::Controllers::GuiControllers::GuiFinishController;
using Structure::TopLayer::Controllers::GuiControllers::GuiMainController;
using Structure::TopLayer::Controllers::GuiControllers::PlayingState;

class RunGuards : public LevelSceneFixture {
protected:
    template <class State>
    bool GuiIn() {
        auto* gui = dynamic_cast<GuiMainController*>(Controller().GuiController());
        return gui != nullptr && dynamic_cast<State*>(gui->GetState().get()) != nullptr;
    }
    [[nodiscard]] int StoredCoins() const { return static_cast<int>(Stored("settings", "CoinsCounter")); }
    /// Coins picked up one by one while driving: the count written lazily runs ahead of the shown one.
    void PickUpCoins(LandGameController& game, int n) {
        for (int i = 0; i < n; ++i)
            game.IncreaseCoinsCounter(1);
    }
    /// Runs SQL on the saved game over a connection of its own.
    void Exec(const std::string& sql) const {
        SQLite::Database db((data_.path() / "sqliteDatabase.db").string(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }
};

TEST_F(RunGuards, TwoKillContactsInOneStepAreOneDeath) {
    LandGameController& game = Start(2);
    std::vector<std::tuple<int, bool, int>> killed;
    game.PlayerKilledObservable().add(engine::Callback<int, bool, int>::lambda(
        [&killed](int n, bool adsRemoved, int cost) { killed.emplace_back(n, adsRemoved, cost); }));
    game.startBtnClickedEventHandler();
    game.Player()->Destroy(true); // a barrier
    game.Player()->Destroy(true); // and the one beside it, in the same step
    ASSERT_EQ(killed.size(), 1U);
    EXPECT_EQ(game.ReviveNumber(), 1) << "the coin revive costs 1 x level x 1000, not twice that";

    game.freeReviveBtnClickedEventHandler();
    game.resumeBtnClickedEventHandler();
    game.Player()->Destroy(true); // a new life can die again
    ASSERT_EQ(killed.size(), 2U);
    EXPECT_EQ(killed[1], std::make_tuple(2, false, 2000));
}

TEST_F(RunGuards, ASecondFinishEventDoesNotRaiseTheLevelAgain) {
    LandGameController& game = Start(3);
    int finished = 0;
    game.GameFinishedObservable().add(
        engine::Callback<bool, int, int>::lambda([&finished](bool, int, int) { ++finished; }));
    game.startBtnClickedEventHandler();
    game.Player()->PlayerISWon();
    game.Player()->PlayerIsFinish();
    game.Player()->PlayerIsFinish();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(GameTypeUpdateService::GetInstance(1).GetLevel(), 4);
    EXPECT_EQ(Stored("gameType", "Level"), 4.0);
}

// The video ends after the player took another way back onto the road: its reward changes nothing.
enum class MovedOn { CoinRevive, FreeReviveAndLaterDeath };

class LateRewardedVideo : public RunGuards, public ::testing::WithParamInterface<MovedOn> {};

TEST_P(LateRewardedVideo, ChangesNothing) {
    LandGameController& game = Start(1, 5000);
    int revived = 0;
    game.PlayerRevivedeObservable().add(engine::Action::lambda([&revived] { ++revived; }));
    Tap("StartBtn");
    Frames(1);
    game.Player()->Destroy(false);
    game.adReviveBtnClickedEventHandler();
    Frames(1);
    ASSERT_EQ(ads_->shownCount(kRewardedVideo), 1);

    if (GetParam() == MovedOn::CoinRevive)
        Tap("CoinsRevivBtn");
    else
        game.freeReviveBtnClickedEventHandler();
    ASSERT_EQ(revived, 1);
    Tap("ResumeBtn");
    if (GetParam() == MovedOn::FreeReviveAndLaterDeath) game.Player()->Destroy(false);
    const double timeScale = engine::Time::timeScale();
    const bool failed = GuiIn<FailedState>();
    const bool playing = GuiIn<PlayingState>();
    engine::GameObject& barrier = engine_->createObject("Barrier");
    barrier.setTag("barrier");
    Frames(1);

    ads_->finish(kRewardedVideo, engine::AdShowResult::Finished);
    Frames(2);
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(engine::Time::timeScale(), timeScale);
    EXPECT_EQ(GuiIn<FailedState>(), failed);
    EXPECT_EQ(GuiIn<PlayingState>(), playing);
    EXPECT_NE(engine_->find("Barrier"), nullptr) << "the road is left as it is";
}

INSTANTIATE_TEST_SUITE_P(AfterTheRunMovedOn, LateRewardedVideo,
                         ::testing::Values(MovedOn::CoinRevive, MovedOn::FreeReviveAndLaterDeath),
                         [](const ::testing::TestParamInfo<MovedOn>& info) {
                             return std::string(info.param == MovedOn::CoinRevive
                                                    ? "CoinRevive"
                                                    : "FreeReviveAndLaterDeath");
                         });

TEST_F(RunGuards, AnInterstitialThatOpensWhileDrivingPausesTheRunUntilItCloses) {
    Start();
    Tap("StartBtn");
    Tap("PauseBtn"); // asks for an interstitial
    Frames(1);
    ASSERT_EQ(ads_->shownCount(kInterstitial), 1);
    Tap("ResumeBtn");
    ASSERT_EQ(engine::Time::timeScale(), 1.0);
    ASSERT_FALSE(engine_->audio().paused());

    ads_->start(kInterstitial); // it opens only now, over the road
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
    EXPECT_TRUE(engine_->audio().paused());
    Frames(5);
    ads_->finish(kInterstitial, engine::AdShowResult::Skipped);
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    EXPECT_FALSE(engine_->audio().paused());

    // One that opens on the pause screen leaves the run paused when it closes.
    Tap("PauseBtn");
    Frames(1);
    ads_->start(kInterstitial);
    ads_->finish(kInterstitial, engine::AdShowResult::Finished);
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
}

// Menu -> Restart (or the next level) while the finish screen counts up or waits: every reward
// earned is paid. The level-1 rewards are 500 won and 2500 free or for the ad; the won count-up
// takes about 46 frames, then the screen waits 2 s (120 frames) before the free count-up or before
// it shows the next-level and menu buttons again.
struct LeaveCase {
    const char* name;
    bool adsRemoved;
    int adVideoStartsAt;     // frames after the finish line; 0: no ad watched
    int framesBeforeLeaving; // after the finish line
    bool nextLevel;          // else Menu -> Restart
    int earned;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingTheFinishScreen : public RunGuards, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheFinishScreen, PaysEveryRewardEarned) {
    const LeaveCase& c = GetParam();
    LandGameController& game = Start(1, 0);
    if (c.adsRemoved) SettingsUpdateService::GetInstance().RemoveAds();
    Tap("StartBtn");
    game.Player()->PlayerISWon();
    game.Player()->PlayerIsFinish();
    ASSERT_EQ(GameTypeUpdateService::GetInstance(1).GetLevel(), 2);
    int frame = 0;
    if (c.adVideoStartsAt > 0) {
        Frames(c.adVideoStartsAt); // the ad button is offered
        frame = c.adVideoStartsAt;
        auto* finish = dynamic_cast<GuiFinishController*>(game.GuiController()->GuiFinishController());
        ASSERT_NE(finish, nullptr);
        finish->AdGiftBtnClick();
        ads_->start(kRewardedVideo);
    }
    Frames(c.framesBeforeLeaving - frame);
    if (c.nextLevel) {
        Tap("NextLevelBtn");
    } else {
        Tap("MenuBtn");
        Tap("MenuRestartBtn");
    }
    Frames(3);
    ASSERT_EQ(Controller().LoadError(), "");
    ASSERT_NE(&Controller(), &game) << "the level scene was loaded again";
    EXPECT_EQ(Coins(), c.earned);
    EXPECT_EQ(StoredCoins(), c.earned);
    Frames(300); // nothing of the old screen pays again
    EXPECT_EQ(Coins(), c.earned);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, LeavingTheFinishScreen,
    ::testing::Values(LeaveCase{"DuringTheWonCountUp", false, 0, 10, false, 500},
                      LeaveCase{"DuringTheWaitForTheAd", false, 0, 80, false, 500},
                      LeaveCase{"DuringTheWaitForTheFreeReward", true, 0, 80, false, 3000},
                      LeaveCase{"DuringTheFreeCountUp", true, 0, 176, false, 3000},
                      LeaveCase{"DuringTheAdRewardWait", false, 120, 170, false, 3000},
                      LeaveCase{"NextLevelDuringTheAdCountUp", false, 120, 185, true, 3000}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// Coins picked up while driving are written lazily; at each resting point the stored count is the
// shown count again.
enum class RestingPoint {
    PauseButton,
    MenuButton,
    Death,
    LevelEnd,
    SceneChange,
    FocusLoss,
    ExitButton,
    GameEnds
};

class ExactCoins : public RunGuards, public ::testing::WithParamInterface<RestingPoint> {};

TEST_P(ExactCoins, AreStoredAtEveryRestingPoint) {
    engine_->services().canQuit = GetParam() == RestingPoint::ExitButton;
    LandGameController& game = Start(1, 100);
    Tap("StartBtn");
    PickUpCoins(game, 25);
    ASSERT_EQ(Coins(), 125);
    ASSERT_NE(StoredCoins(), Coins()) << "the lazy write runs ahead while driving";

    int expected = 125;
    switch (GetParam()) {
    case RestingPoint::PauseButton:
        Tap("PauseBtn");
        break;
    case RestingPoint::MenuButton:
        Tap("MenuBtn");
        break;
    case RestingPoint::Death:
        game.Player()->Destroy(false);
        break;
    case RestingPoint::LevelEnd:
        game.Player()->PlayerISWon();
        game.Player()->PlayerIsFinish();
        Frames(200); // the won count-up (paid in steps of 11) and the wait for the ad
        expected = 625;
        break;
    case RestingPoint::SceneChange:
        game.restartBtnClicked();
        Frames(2);
        break;
    case RestingPoint::FocusLoss:
        engine_->focusLost.raise();
        break;
    case RestingPoint::ExitButton:
        Tap("MenuBtn");
        Tap("MenuExitBtn");
        EXPECT_TRUE(engine_->services().quitRequested);
        break;
    case RestingPoint::GameEnds:
        engine_.reset();
        break;
    }
    EXPECT_EQ(Coins(), expected);
    EXPECT_EQ(StoredCoins(), expected);
}

std::string RestingPointName(const ::testing::TestParamInfo<RestingPoint>& info) {
    static const char* const kNames[] = {"PauseButton", "MenuButton", "Death",      "LevelEnd",
                                         "SceneChange", "FocusLoss",  "ExitButton", "GameEnds"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Points, ExactCoins,
                         ::testing::Values(RestingPoint::PauseButton, RestingPoint::MenuButton,
                                           RestingPoint::Death, RestingPoint::LevelEnd,
                                           RestingPoint::SceneChange, RestingPoint::FocusLoss,
                                           RestingPoint::ExitButton, RestingPoint::GameEnds),
                         RestingPointName);

TEST_F(RunGuards, ExitIsOfferedOnlyWhereTheGameMayQuit) {
    for (bool canQuit : {false, true}) {
        SCOPED_TRACE(canQuit);
        engine_->services().canQuit = canQuit;
        engine_->services().quitRequested = false;
        Start();
        Tap("MenuBtn");
        ASSERT_NE(engine_->find("MenuRestartBtn"), nullptr) << "the menu is open";
        EXPECT_EQ(engine_->find("MenuExitBtn") != nullptr, canQuit);
        if (canQuit) Tap("MenuExitBtn");
        EXPECT_EQ(engine_->services().quitRequested, canQuit);
    }
}

// Pause stops the game audio with the clock: at load, at a death and at the finish; Start and
// Resume bring both back.
TEST_F(RunGuards, AudioPausesAndResumesWithTheRun) {
    LandGameController& game = Load();
    EXPECT_FALSE(engine_->audio().paused()) << "created, not yet paused";
    Frames(1);
    struct Step {
        const char* what;
        bool paused;
    };
    const auto expect = [this](const Step& s) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(engine_->audio().paused(), s.paused);
        EXPECT_EQ(engine::Time::timeScale(), s.paused ? 0.0 : 1.0);
    };
    expect({"loaded", true});
    Tap("StartBtn");
    expect({"start", false});
    Tap("PauseBtn");
    expect({"pause", true});
    Tap("ResumeBtn");
    expect({"resume", false});
    Tap("MenuBtn");
    expect({"menu", true});
    Tap("CloseMenuBtn");
    expect({"menu closed", true});
    Tap("ResumeBtn");
    expect({"resume after the menu", false});
    game.Player()->Destroy(false);
    expect({"death", true});
    game.freeReviveBtnClickedEventHandler(); // offered once ads are removed
    expect({"revived", true});
    Tap("ResumeBtn");
    expect({"resume after the revive", false});
    game.Player()->PlayerISWon();
    expect({"won", false});
    game.Player()->PlayerIsFinish();
    expect({"finish", true});
}

// The shop stores another car and its gun; the run drives that car with that gun on it.
TEST_F(RunGuards, AChosenCarOtherThanTheFirstIsDrivenWithItsGun) {
    Load();
    Exec("UPDATE player SET isBought = 1, mainGunId = 3 WHERE id = 2;"
         "UPDATE gun SET isBought = 1 WHERE id = 3;"
         "UPDATE gameType SET mainPlayerid = 2 WHERE id = 1;");
    engine_->loadSceneNow("level_1");
    LandGameController& game = Controller();
    ASSERT_EQ(game.LoadError(), "");
    engine::GameObject& car = *game.Player()->GetGameObject();
    auto* model = car.getComponent<Structure::CoreLayer::Models::PlayerModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Id, 2);
    EXPECT_EQ(engine_->findAllWithTag("playerCar")
                  .front()
                  ->root()
                  .getComponent<Structure::CoreLayer::Models::PlayerModel>()
                  ->Id,
              2);

    engine::GameObject* gun = nullptr;
    for (engine::Transform* child : car.transform().children())
        if (child->gameObject().name().find("Viper Fang") != std::string::npos) gun = &child->gameObject();
    ASSERT_NE(gun, nullptr) << "gun 3 is cloned as a child of car 2";
    EXPECT_EQ(game.StartPosition(), car.transform().position());
    Frames(1);
    EXPECT_EQ(game.TotalDistance(), 50009);
}

// Loading without what the run is built of stops at that step, tells the player what is missing
// and touches nothing stored. The scene has everything but the launcher, so the saved game is
// read as it is left here.
struct BrokenSave {
    const char* name;
    const char* sql;
    const char* step;
    const char* named; // in the message
};

void PrintTo(const BrokenSave& c, std::ostream* os) {
    *os << c.name;
}

class LoadingFailure : public RunGuards, public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(LoadingFailure, StopsAtTheStepAndNamesWhatIsMissing) {
    const BrokenSave& c = GetParam();
    Load(4); // seeds the saved game at level 4
    fatal_->messages.clear();
    Exec(c.sql);
    engine_->loadSceneText(R"({ "objects": [
        { "template": "LandGame/level/Lanes" },
        { "template": "LandGame/level/EndController" },
        { "template": "LandGame/level/DestructionController" },
        { "template": "LandGame/level/AudioController" },
        { "template": "LandGame/level/SceneController" },
        { "template": "LandGame/level/Camera" },
        { "template": "LandGame/level/AdManager" },
        { "name": "GameController", "components": [ { "type": "LandGameController" } ] } ] })",
                           "level with a broken save");
    LandGameController& game = Controller();
    EXPECT_EQ(game.LoadError().rfind(c.step, 0), 0U) << game.LoadError();
    EXPECT_NE(game.LoadError().find(c.named), std::string::npos) << game.LoadError();
    ASSERT_EQ(fatal_->messages.size(), 1U);
    EXPECT_NE(fatal_->messages[0].second.find(c.named), std::string::npos);
    std::vector<int> totals;
    game.DistanceChangedObservable().add(engine::Callback<int, int>::lambda(
        [&totals](int /*walked*/, int total) { totals.push_back(total); }));
    Frames(3);
    EXPECT_TRUE(totals.empty()) << "the broken run never starts";
    EXPECT_EQ(engine_->hookErrors(), 0);
    EXPECT_EQ(GameTypeUpdateService::GetInstance(1).GetLevel(), 4) << "nothing stored is touched";
}

INSTANTIATE_TEST_SUITE_P(
    BrokenSaves, LoadingFailure,
    ::testing::Values(
        BrokenSave{
            "NoCarTemplate",
            "INSERT INTO player (id, name, price, priceType, isBought, mainGunId, gameTypeId, pictureUrl) "
            "VALUES (9, 'Ghost', 0, 0, 1, 1, 1, '');"
            "UPDATE gameType SET mainPlayerid = 9 WHERE id = 1;",
            "loadMainPlayer", "LandGame/players/9"},
        BrokenSave{"NoGunTemplate", "UPDATE player SET mainGunId = 5 WHERE id = 1;", "loadMainPlayer",
                   "LandGame/players/1/guns/5"},
        BrokenSave{"NoGameType1", "DELETE FROM gameType WHERE id = 1;", "loadMainPlayer", "game type 1"}),
    [](const ::testing::TestParamInfo<BrokenSave>& info) { return std::string(info.param.name); });

} // namespace
} // namespace controller_test
