// Steering buttons, the gift display, the loading bar and the menu panel's buttons.
#include "GuiFixture.h"

#include "Structure/CoreLayer/Interfaces/NotImplementedError.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiMenuController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiPlayerController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/MenuState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/PauseState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/PlayingState.h"

#include "engine/Time.h"

#include <gtest/gtest.h>

namespace {

using namespace gui_test;
using namespace Structure::TopLayer::Controllers::GuiControllers;
using C = GuiControlls;

class Steering : public GuiFixture {
protected:
    void SetUp() override {
        Build();
        tap(model().StartBtn);
        ASSERT_TRUE(in<PlayingState>());
    }
    /// Gaps between successive turns, in game seconds.
    static std::vector<double> gaps(const std::vector<double>& times) {
        std::vector<double> out;
        for (std::size_t i = 1; i < times.size(); ++i)
            out.push_back(times[i] - times[i - 1]);
        return out;
    }
    /// A held button repeats every 0.2 s of game time plus a frame; a wait ends on a frame boundary.
    static void expectRepeats(const std::vector<double>& times, const char* what) {
        for (double gap : gaps(times)) {
            EXPECT_GE(gap, GuiPlayerController::kRepeatSeconds - 1e-9) << what;
            EXPECT_LE(gap, GuiPlayerController::kRepeatSeconds + 2 * kFrame + 1e-9) << what;
        }
    }
};

TEST_F(Steering, AHeldButtonTurnsAtOnceAndThenEveryFifthOfASecond) {
    const double pressed = engine::Time::time();
    model().TurnRightBtn->press();
    frame();
    ASSERT_EQ(player().rightTurns.size(), 1u);
    EXPECT_LE(player().rightTurns[0] - pressed, kFrame + 1e-9);
    runFor(1.0);
    EXPECT_EQ(player().rightTurns.size(), 5u); // 0, then every 0.2 s plus a frame
    expectRepeats(player().rightTurns, "right");
    model().TurnRightBtn->release(true);
    const auto turns = player().rightTurns.size();
    runFor(1.0);
    EXPECT_EQ(player().rightTurns.size(), turns);
    EXPECT_TRUE(player().leftTurns.empty());
}

TEST_F(Steering, TheLaterPressWinsAndReleasingItGivesTheFirstButtonBack) {
    model().TurnRightBtn->press();
    runFor(0.5);
    const auto rightsBefore = player().rightTurns.size();
    const double leftPressed = engine::Time::time();
    model().TurnLeftBtn->press();
    runFor(1.0);
    EXPECT_EQ(player().rightTurns.size(), rightsBefore); // right is overruled
    ASSERT_FALSE(player().leftTurns.empty());
    // The first left turn waits for the running 0.2 s wait to end, no longer.
    EXPECT_LE(player().leftTurns.front() - leftPressed, GuiPlayerController::kRepeatSeconds + 2 * kFrame);
    expectRepeats(player().leftTurns, "left");

    model().TurnLeftBtn->release(true);
    const auto lefts = player().leftTurns.size();
    runFor(0.5);
    EXPECT_EQ(player().leftTurns.size(), lefts);
    EXPECT_GT(player().rightTurns.size(), rightsBefore); // right held all along: it turns again
}

TEST_F(Steering, ReleasingTheOverruledButtonKeepsTheOtherTurning) {
    model().TurnLeftBtn->press();
    runFor(0.3);
    model().TurnRightBtn->press();
    runFor(0.3);
    model().TurnLeftBtn->release(true);
    const auto rights = player().rightTurns.size();
    runFor(1.0);
    EXPECT_GE(player().rightTurns.size(), rights + 4);
    model().TurnRightBtn->release(true);
    const auto total = player().leftTurns.size() + player().rightTurns.size();
    runFor(1.0);
    EXPECT_EQ(player().leftTurns.size() + player().rightTurns.size(), total);
}

TEST_F(Steering, KeysHoldTheButtonsAndAPausedRunDoesNotRepeat) {
    engine_->queueInput({engine::InputKind::KeyDown, {0, 0}, "D"});
    frame();
    EXPECT_EQ(player().rightTurns.size(), 1u);
    engine::Time::setTimeScale(0);
    runFor(1.0);
    EXPECT_EQ(player().rightTurns.size(), 1u); // the pending game-time wait does not run out
    engine::Time::setTimeScale(1);
    engine_->queueInput({engine::InputKind::KeyUp, {0, 0}, "D"});
    engine_->queueInput({engine::InputKind::KeyDown, {0, 0}, "Left"});
    runFor(0.5);
    EXPECT_GE(player().leftTurns.size(), 1u);
    engine_->queueInput({engine::InputKind::KeyUp, {0, 0}, "Left"});
    frame();
    auto& steering = *gui().guiPlayerController;
    EXPECT_FALSE(steering.isLeftBtnDown || steering.isRightBtnDown || steering.isLeftBtnOverride ||
                 steering.isRightBtnOverride);
}

// Every way off the driving screen hides the steering buttons, and a hidden button's press ends
// without a release. A button held at that moment must not count as held once the player drives
// on again, or the car changes lanes by itself.
enum class WayOff { Pause, MenuThenClose, FocusLoss, DeathAndRevive };

class HeldSteering : public GuiFixture, public ::testing::WithParamInterface<WayOff> {
protected:
    void leaveAndComeBack(WayOff way) {
        switch (way) {
        case WayOff::Pause:
            tap(model().PauseBtn);
            break;
        case WayOff::MenuThenClose:
            tap(model().MenuBtn);
            tap(model().CloseMenuBtn);
            break;
        case WayOff::FocusLoss: // presses the pause button through its key
            engine_->queueInput({engine::InputKind::KeyDown, {0, 0}, "FocusLost"});
            engine_->queueInput({engine::InputKind::KeyUp, {0, 0}, "FocusLost"});
            frame();
            break;
        case WayOff::DeathAndRevive:
            game().PlayerKilledObservable().raise(1, false, 1000);
            game().PlayerRevivedeObservable().raise();
            break;
        }
        ASSERT_TRUE(in<PauseState>());
        EXPECT_FALSE(visible(C::TurnRightBtn));
        tap(model().ResumeBtn);
    }
};

TEST_P(HeldSteering, IsLetGoWhenTheButtonsHide) {
    Build();
    tap(model().StartBtn);
    ASSERT_TRUE(in<PlayingState>());
    model().TurnRightBtn->press(); // held, never released
    frame();
    ASSERT_EQ(player().rightTurns.size(), 1u);

    leaveAndComeBack(GetParam());
    ASSERT_TRUE(in<PlayingState>());
    EXPECT_TRUE(visible(C::TurnRightBtn));
    runFor(1.0);
    EXPECT_EQ(player().rightTurns.size(), 1u) << "no turn after coming back";
    EXPECT_TRUE(player().leftTurns.empty());
}

std::string WayOffName(const ::testing::TestParamInfo<WayOff>& info) {
    static const char* const kNames[] = {"Pause", "MenuThenClose", "FocusLoss", "DeathAndRevive"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(WaysOffTheRoad, HeldSteering,
                         ::testing::Values(WayOff::Pause, WayOff::MenuThenClose, WayOff::FocusLoss,
                                           WayOff::DeathAndRevive),
                         WayOffName);

class GiftDisplay : public GuiFixture {
protected:
    using IGuiGiftController =
        Structure::CoreLayer::Interfaces::Controllers::GuiControllers::IGuiGiftController;
    void SetUp() override { Build(); }
    IGuiGiftController& gift() { return *gui().GuiGiftController(); }
};

TEST_F(GiftDisplay, TheBarShowsOnlyWhileDrivingWithAValueAboveZero) {
    gift().SetProgressBarValue(30);
    frames(3);
    EXPECT_FALSE(visible(C::GiftProgressBar)); // start screen

    tap(model().StartBtn);
    gift().SetProgressBarValue(0);
    frames(3);
    EXPECT_FALSE(visible(C::GiftProgressBar)); // value 0
    gift().SetProgressBarValue(12.5f);
    EXPECT_TRUE(visible(C::GiftProgressBar)); // at once, not only at the next physics step
    gift().HideProgressBar();
    frames(3);
    EXPECT_FALSE(visible(C::GiftProgressBar));
    gift().ShowProgressBar();
    frames(3);
    EXPECT_TRUE(visible(C::GiftProgressBar));

    // Never on the other screens, whatever the flags say.
    tap(model().PauseBtn);
    frames(3);
    EXPECT_FALSE(visible(C::GiftProgressBar));
    tap(model().MenuBtn);
    frames(3);
    EXPECT_FALSE(visible(C::GiftProgressBar));
    tap(model().CloseMenuBtn);
    tap(model().ResumeBtn);
    frames(3);
    EXPECT_TRUE(visible(C::GiftProgressBar));
    game().PlayerKilledObservable().raise(1, false, 1000);
    frames(3);
    EXPECT_FALSE(visible(C::GiftProgressBar));
}

TEST_F(GiftDisplay, RaisingTheValueMovesTheAlertThresholdAndLoweringItDoesNot) {
    tap(model().StartBtn);
    gift().SetProgressBarValue(40);
    EXPECT_EQ(model().GiftProgressBar->alertThreshold, 37);
    gift().SetProgressBarValue(57.8f);
    EXPECT_EQ(model().GiftProgressBar->alertThreshold, 54);
    EXPECT_FLOAT_EQ(model().GiftProgressBar->value(), 57.8f);
    gift().SetProgressBarValue(20);
    EXPECT_EQ(model().GiftProgressBar->alertThreshold, 54);
    EXPECT_FLOAT_EQ(model().GiftProgressBar->value(), 20);
    gift().SetProgressBarValue(140);
    EXPECT_FLOAT_EQ(model().GiftProgressBar->value(), 100); // the widget keeps 0..100
}

TEST_F(GiftDisplay, TheImageBlinksHalfASecondOnAndOffWhileDriving) {
    tap(model().StartBtn);
    gift().StartVibratingGiftImage();
    EXPECT_TRUE(visible(C::GiftImage));
    runFor(0.25);
    EXPECT_TRUE(visible(C::GiftImage));
    runFor(0.5);
    EXPECT_FALSE(visible(C::GiftImage));
    runFor(0.5);
    EXPECT_TRUE(visible(C::GiftImage));

    tap(model().PauseBtn);
    engine::Time::setTimeScale(1); // even with time running, not on the pause screen
    runFor(1.1);
    EXPECT_FALSE(visible(C::GiftImage));
    tap(model().ResumeBtn);
    runFor(1.1);
    gift().StopVibratingGiftImage();
    frames(2);
    EXPECT_FALSE(visible(C::GiftImage));
    runFor(2);
    EXPECT_FALSE(visible(C::GiftImage));
}

TEST_F(GuiFixture, LoadingAfterTheBarIsFullRaisesAtOnce) {
    Structure::Globals::PlayingCount = 3;
    Build();
    runFor(5);
    ASSERT_FALSE(visible(C::LoadingPanel));
    int raised = 0;
    auto* loading = gui().GuiLoadingController();
    loading->AddAfterLoadingController(engine::Action::lambda([&] { ++raised; }));
    loading->StartLoading();
    EXPECT_GE(raised, 1);
    EXPECT_FLOAT_EQ(model().LoadingBar->value(), 100);
}

// Each menu button reaches the game controller's list for it; the close button goes back.
TEST_F(GuiFixture, MenuButtonsRaiseTheirLists) {
    Build();
    tap(model().MenuBtn);
    ASSERT_TRUE(in<MenuState>());
    engine::GameObject* shop = model().MenuPanel->find("Card/ShopBtn");
    ASSERT_NE(shop, nullptr);
    tap(model().MenuRestartBtn);
    tap(model().Share);
    tap(model().Review);
    tap(*shop->getComponent<engine::Button>());
    tap(model().AudioBtn);
    EXPECT_EQ(handled["menuRestart"], 1);
    EXPECT_EQ(handled["share"], 1);
    EXPECT_EQ(handled["review"], 1);
    EXPECT_EQ(handled["shop"], 1);
    EXPECT_EQ(handled["audio"], 1);
    EXPECT_EQ(handled["restart"], 0); // the failed panel's restart is a list of its own
    EXPECT_TRUE(in<MenuState>());

    // Where the game may not quit (the engine's default, a phone's way) Exit is not offered, and
    // its handler changes nothing.
    EXPECT_TRUE(visible(C::MenuPanel));
    EXPECT_FALSE(model().MenuExitBtn->gameObject().activeInHierarchy());
    const int errors = engine_->hookErrors();
    gui().guiMenuController->ExitEvent();
    EXPECT_EQ(handled["exit"], 0);
    EXPECT_EQ(engine_->hookErrors(), errors);
    EXPECT_TRUE(in<MenuState>());

    tap(model().CloseMenuBtn);
    EXPECT_EQ(handled["closeMenu"], 1);
    EXPECT_FALSE(in<MenuState>());
}

// On the desktop the app lets the game quit: the menu offers Exit and it reaches its list.
TEST_F(GuiFixture, ExitIsOfferedWhereTheGameMayQuit) {
    engine_->services().canQuit = true;
    Build();
    tap(model().MenuBtn);
    ASSERT_TRUE(in<MenuState>());
    EXPECT_TRUE(model().MenuExitBtn->gameObject().activeInHierarchy());
    click(model().MenuExitBtn);
    EXPECT_EQ(handled["exit"], 1);
}

} // namespace
