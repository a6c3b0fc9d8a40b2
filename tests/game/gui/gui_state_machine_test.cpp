// The GUI's screen states: entries, transitions, the menu's return to the state that was left, the
// texts, and the order in which the game controller's handlers and the states' run.
#include "GuiFixture.h"

#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/TopLayer/Controllers/GuiControllers/FailedState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/FinishedState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/InitialState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/MenuState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/PauseState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/PlayingState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/StartingState.h"

#include "engine/Time.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using namespace gui_test;
using namespace Structure::TopLayer::Controllers::GuiControllers;
using Structure::CoreLayer::DatabaseServices::SettingsUpdateService;
using C = GuiControlls;

// Every control a state switches, to compare whole screens.
const std::vector<C> kScreenControls{C::StartBtn,        C::ResumeBtn,       C::PauseBtn,
                                     C::MenuBtn,         C::TurnRightBtn,    C::TurnLeftBtn,
                                     C::MenuPanel,       C::FaileLevelPanel, C::LevelCompletedPanel,
                                     C::GiftProgressBar, C::GiftImage,       C::LoadingPanel};

// The helpers start from the start screen, so a test calls Build() before them. Their ASSERT_
// checks return from the helper alone: after a failed one the test body still goes on.
class GuiStates : public GuiFixture {
protected:
    void toPlaying() {
        tap(model().StartBtn);
        ASSERT_TRUE(in<PlayingState>());
    }
    // Raises the death notice itself instead of driving into something, so the test picks the
    // revive count. The cost is read from the game, which lets the caption of the coins button be
    // checked against it later.
    void toFailed(int reviveCount = 1) {
        toPlaying();
        game().PlayerKilledObservable().raise(reviveCount, false, game().ReviveCost());
        ASSERT_TRUE(in<FailedState>());
    }
    // The 500 passed here is the won reward, the amount a test can later look for in
    // game().paid().
    void toFinished() {
        toPlaying();
        game().GameFinishedObservable().raise(false, 500, 2500);
        ASSERT_TRUE(in<FinishedState>());
    }
};

TEST_F(GuiStates, FirstRunShowsTheStartScreenAtOnce) {
    Build();
    EXPECT_TRUE(in<StartingState>());
    // Vectors compare element by element, so the expected controls are written in the order of
    // kScreenControls. A control of that list left out here has to be hidden, which makes this a
    // check of the whole screen.
    EXPECT_EQ(shown(kScreenControls), (std::vector<C>{C::StartBtn, C::MenuBtn}));
    EXPECT_EQ(gui().GetPreviousState(), nullptr);
}

TEST_F(GuiStates, AfterANextLevelReloadTheLoadingBarFillsOnceAndThenTheStartScreenShows) {
    // Has to be set before Build(), because the first state is already entered when Build()
    // returns. With the count left alone, as in the test above, that state is StartingState and no
    // loading bar is seen.
    Structure::Globals::PlayingCount = 2;
    Build();
    ASSERT_TRUE(in<InitialState>());
    EXPECT_EQ(shown(kScreenControls), (std::vector<C>{C::LoadingPanel}));
    int raised = 0;
    gui().GuiLoadingController()->AddAfterLoadingController(engine::Action::lambda([&] { ++raised; }));

    // One 0.5 step per real-time wait, at least a frame each: 200 steps to 100, in real time
    // (the run is paused meanwhile).
    engine::Time::setTimeScale(0);
    // 150 steps of 0.5 make 75, so the bar is still short of its end and the callback has not been
    // due yet.
    frames(150);
    EXPECT_TRUE(in<InitialState>());
    EXPECT_FLOAT_EQ(model().LoadingBar->value(), 75);
    // Makes 210 frames in all, ten more than the 200 steps need, so the bar has reached 100 and
    // the state has had time to change.
    frames(60);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(model().LoadingBar->value(), 100);
    EXPECT_TRUE(in<StartingState>());
    EXPECT_EQ(shown(kScreenControls), (std::vector<C>{C::StartBtn, C::MenuBtn}));
    // Frames well past the end show that a full bar does not raise the callback again.
    frames(30);
    EXPECT_EQ(raised, 1);

    tap(model().StartBtn);
    EXPECT_TRUE(in<PlayingState>());
}

TEST_F(GuiStates, StartPauseResumeAndTheControlsOfEachScreen) {
    Build();
    tap(model().StartBtn);
    EXPECT_EQ(handled["start"], 1);
    EXPECT_TRUE(in<PlayingState>());
    EXPECT_EQ(shown(kScreenControls),
              (std::vector<C>{C::PauseBtn, C::MenuBtn, C::TurnRightBtn, C::TurnLeftBtn}));

    tap(model().PauseBtn);
    EXPECT_TRUE(in<PauseState>());
    EXPECT_EQ(shown(kScreenControls), (std::vector<C>{C::ResumeBtn, C::MenuBtn}));
    EXPECT_EQ(handled["pause"], 1);
}

TEST_F(GuiStates, EveryResumeEntersExactlyOnePlayingStateAndALeftPauseStateIgnoresResume) {
    Build();
    toPlaying();
    for (int round = 1; round <= 2; ++round) {
        tap(model().PauseBtn);
        ASSERT_TRUE(in<PauseState>()) << "round " << round;
        const auto pause = gui().GetState();
        // Read anew in each round, because the extra ResumeBtnClicked() below also reaches the
        // game controller. The total therefore runs ahead of the number of taps, and just the
        // difference made by this tap is compared.
        const int resumes = handled["resume"];
        tap(model().ResumeBtn);
        ASSERT_TRUE(in<PlayingState>()) << "round " << round;
        EXPECT_EQ(gui().GetPreviousState(), pause);
        EXPECT_EQ(handled["resume"], resumes + 1);

        // The resume list raised again (say by a key mapped to it) reaches only the game controller.
        const auto playing = gui().GetState();
        gui().ResumeBtnClicked();
        // Compared by identity, not by type: if the pause state that was left still listened, it
        // would enter another PlayingState, which a type check would let pass. The unchanged
        // previous state rules out a second transition too.
        EXPECT_EQ(gui().GetState(), playing) << "round " << round;
        EXPECT_EQ(gui().GetPreviousState(), pause) << "round " << round;
        EXPECT_TRUE(dynamic_cast<PlayingState&>(*playing).IsStarted());
    }
}

TEST_F(GuiStates, TheGameControllersHandlerRunsBeforeTheStates) {
    Build();
    std::string stateWhenStartHandled;
    // Runs inside the game controller's handler and notes the state current at that moment. typeid
    // on the dereferenced pointer gives the dynamic type; had the state's handler run first, the
    // name would be that of PlayingState.
    onHandled["start"] = [&] {
        const auto state = gui().GetState();
        stateWhenStartHandled = typeid(*state).name();
    };
    tap(model().StartBtn);
    EXPECT_EQ(stateWhenStartHandled, typeid(StartingState).name());
}

// Menu from each screen and back: closing re-enters the very state object that was left, whose
// whole entry runs again; from play the menu passes through a pause state.
TEST_F(GuiStates, MenuDuringPlayComesBackPaused) {
    Build();
    toPlaying();
    tap(model().MenuBtn);
    ASSERT_TRUE(in<MenuState>());
    EXPECT_EQ(handled["menu"], 1);
    // The pause state joined the menu list during that raise and must not have opened a second menu.
    ASSERT_NE(dynamic_cast<PauseState*>(gui().GetPreviousState().get()), nullptr);
    // Kept so that closing the menu can be checked to return this same object, not merely some
    // other PauseState.
    const auto pause = gui().GetPreviousState();
    EXPECT_EQ(shown(kScreenControls), (std::vector<C>{C::MenuPanel}));

    tap(model().CloseMenuBtn);
    EXPECT_EQ(handled["closeMenu"], 1);
    EXPECT_EQ(gui().GetState(), pause);
    EXPECT_EQ(shown(kScreenControls), (std::vector<C>{C::ResumeBtn, C::MenuBtn}));
    tap(model().ResumeBtn);
    EXPECT_TRUE(in<PlayingState>());
}

TEST_F(GuiStates, MenuOnTheStartScreenComesBackToAWorkingStartScreen) {
    Build();
    const auto starting = gui().GetState();
    tap(model().MenuBtn);
    ASSERT_TRUE(in<MenuState>());
    tap(model().CloseMenuBtn);
    EXPECT_EQ(gui().GetState(), starting);
    EXPECT_EQ(shown(kScreenControls), (std::vector<C>{C::StartBtn, C::MenuBtn}));
    tap(model().StartBtn);
    EXPECT_TRUE(in<PlayingState>());
    EXPECT_EQ(handled["start"], 1);
    // Twice, to see that closing did not leave a stale subscription behind.
    tap(model().MenuBtn);
    tap(model().CloseMenuBtn);
    EXPECT_TRUE(in<PauseState>());
}

TEST_F(GuiStates, MenuOnTheFailedScreenKeepsTheReviveButtonsChosenAtDeath) {
    // Level 3 goes with the 3000 expected on the coins button at the end.
    Build(3);
    toFailed(1);
    const std::vector<C> revive{C::FreeReviveBtn, C::AdsReviveBtn, C::CoinsReviveBtn,
                                C::RestartBtnGameFailed};
    const auto offered = shown(revive);
    // A revive count of 1 offers ads and coins but no free revival.
    EXPECT_EQ(offered, (std::vector<C>{C::AdsReviveBtn, C::CoinsReviveBtn, C::RestartBtnGameFailed}));
    const auto failed = gui().GetState();
    EXPECT_TRUE(visible(C::MenuBtn)); // left visible by the playing state
    tap(model().MenuBtn);
    ASSERT_TRUE(in<MenuState>());
    EXPECT_FALSE(visible(C::FaileLevelPanel));
    tap(model().CloseMenuBtn);
    EXPECT_EQ(gui().GetState(), failed);
    EXPECT_TRUE(visible(C::FaileLevelPanel));
    // Compared with the set taken before the menu opened: the entry runs again on return and has
    // to come out with the same offer.
    EXPECT_EQ(shown(revive), offered);
    EXPECT_EQ(caption(model().CoinsRevivBtn), " 3000");
}

TEST_F(GuiStates, MenuOnTheFinishedScreenDoesNotRestartTheCountUp) {
    Build();
    toFinished();
    // With scaled time standing still, the count-up has to advance in real time for the next-level
    // button to appear at the end.
    engine::Time::setTimeScale(0);
    // Lets the count-up get under way, so the menu interrupts it in the middle.
    frames(10);
    const auto finished = gui().GetState();
    tap(model().MenuBtn);
    ASSERT_TRUE(in<MenuState>());
    frames(5);
    tap(model().CloseMenuBtn);
    EXPECT_EQ(gui().GetState(), finished);
    EXPECT_TRUE(visible(C::LevelCompletedPanel));
    EXPECT_TRUE(visible(C::MenuBtn));
    runFor(5);
    EXPECT_EQ(game().paid(), 500); // the won reward, once
    EXPECT_TRUE(visible(C::NextLevelBtn));
}

TEST_F(GuiStates, DeathWhileASteeringButtonIsHeldThenRevivalLeavesNoButtonHeld) {
    Build();
    toPlaying();
    model().TurnRightBtn->press();
    frames(3);
    // Three frames of holding give a single turn so far.
    EXPECT_EQ(player().rightTurns.size(), 1u);

    game().PlayerKilledObservable().raise(1, false, 1000);
    EXPECT_TRUE(in<FailedState>());
    EXPECT_FALSE(visible(C::TurnRightBtn));
    model().TurnRightBtn->release(true); // hidden meanwhile: the release never reaches the handler

    game().PlayerRevivedeObservable().raise();
    EXPECT_TRUE(in<PauseState>());
    EXPECT_EQ(shown(kScreenControls), (std::vector<C>{C::ResumeBtn, C::MenuBtn}));
    tap(model().ResumeBtn);
    // Taken after resuming, so a turn added during the next second could come just from the press
    // held before the death.
    const auto turns = player().rightTurns.size();
    runFor(1);
    EXPECT_EQ(player().rightTurns.size(), turns);
}

TEST_F(GuiStates, WinningHidesTheDistanceUntilTheSceneIsReloaded) {
    Build();
    toPlaying();
    game().DistanceChangedObservable().raise(1000, 40009);
    EXPECT_TRUE(visible(C::DistanceText));
    game().GameFinishedObservable().raise(false, 500, 2500);
    EXPECT_FALSE(visible(C::DistanceText));
    // Asks for the distance again on purpose; the menu round trip then re-enters the finished
    // state, and after both it has to be hidden.
    gui().ShowControlls({C::DistanceText});
    tap(model().MenuBtn);
    tap(model().CloseMenuBtn);
    EXPECT_FALSE(visible(C::DistanceText));
}

TEST_F(GuiStates, TextsForLevelCoinsAndDistance) {
    // Stored before Build(), so the coins text already shows 1234 when the screen comes up.
    Settings(1, false, 1234);
    Build(3);
    EXPECT_EQ(model().LevelText->text, "Level 3");
    EXPECT_EQ(model().CoinsText->text, "1234");
    game().CoinsChangedObservable().raise(1234, 1240);
    EXPECT_EQ(model().CoinsText->text, "1240");

    struct Case {
        int walked, total;
        const char* text;
    };
    // The text is the remaining distance divided by ten, cut to a whole number and held at zero.
    // 40009 - 1000 = 39009 gives 3900, 24 - 5 = 19 gives 1, and 40009 - 40000 = 9 gives 0. Walking
    // past the end, 41000 of 40009, must not show a negative number.
    for (const Case& c : {Case{0, 40009, "4000"}, Case{1000, 40009, "3900"}, Case{40000, 40009, "0"},
                          Case{40009, 40009, "0"}, Case{41000, 40009, "0"}, Case{5, 24, "1"}}) {
        game().DistanceChangedObservable().raise(c.walked, c.total);
        EXPECT_EQ(model().DistanceText->text, c.text) << c.walked << " of " << c.total;
    }
}

// The caption names what the next press does: the GUI's handler reads the volume before the game
// controller's, later in the same list, toggles it.
class GuiAudioCaption : public GuiFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GuiAudioCaption, FollowsEveryPress) {
    const int volume = GetParam();
    Settings(volume, false, 0);
    Build();
    // Stands in for the game controller's toggle. Starting at 1, the first press lets the GUI read
    // 1 and write "Un Mute Audio", and then this sets 0; the second press reads 0, writes "Mute
    // Audio" and the volume goes back to 1.
    onHandled["audio"] = [] {
        SettingsUpdateService& s = SettingsUpdateService::GetInstance();
        s.SetAudioVolume(s.GetAudioVolume() > 0 ? 0.0f : 1.0f);
    };
    const std::string first = volume > 0 ? "Mute Audio" : "Un Mute Audio";
    const std::string second = volume > 0 ? "Un Mute Audio" : "Mute Audio";
    EXPECT_EQ(caption(model().AudioBtn), first);
    // The audio button sits on the menu panel, so the menu has to be open before it can be tapped.
    tap(model().MenuBtn);
    tap(model().AudioBtn);
    EXPECT_EQ(caption(model().AudioBtn), second);
    tap(model().AudioBtn);
    EXPECT_EQ(caption(model().AudioBtn), first);
    EXPECT_EQ(handled["audio"], 2);
}

// Runs the test from both stored volumes, so each caption is once the first one shown and once the
// one after a press.
INSTANTIATE_TEST_SUITE_P(StoredVolume, GuiAudioCaption, ::testing::Values(1, 0));

} // namespace
