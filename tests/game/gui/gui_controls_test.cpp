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

// A press and its release in one frame, the way an instant mouse click or a short key tap arrive,
// still changes lane: by pointer on either pad and by either key of each pad.
TEST_F(Steering, APressReleasedInTheSameFrameStillTurns) {
    struct Case {
        const char* what;
        bool left;
        std::vector<engine::InputEvent> events;
    };
    const glm::vec2 leftPad = engine_->ui().screenRect(*model().TurnLeftBtn).center();
    const glm::vec2 rightPad = engine_->ui().screenRect(*model().TurnRightBtn).center();
    using K = engine::InputKind;
    const std::vector<Case> cases{
        {"click on the left pad", true, {{K::PointerDown, leftPad, {}}, {K::PointerUp, leftPad, {}}}},
        {"click on the right pad", false, {{K::PointerDown, rightPad, {}}, {K::PointerUp, rightPad, {}}}},
        {"tap of Left", true, {{K::KeyDown, {}, "Left"}, {K::KeyUp, {}, "Left"}}},
        {"tap of D", false, {{K::KeyDown, {}, "D"}, {K::KeyUp, {}, "D"}}},
    };
    for (const Case& c : cases) {
        const auto lefts = player().leftTurns.size(), rights = player().rightTurns.size();
        for (const engine::InputEvent& e : c.events)
            engine_->queueInput(e);
        frame();
        EXPECT_EQ(player().leftTurns.size(), lefts + (c.left ? 1 : 0)) << c.what;
        EXPECT_EQ(player().rightTurns.size(), rights + (c.left ? 0 : 1)) << c.what;
        runFor(0.5);
        EXPECT_EQ(player().leftTurns.size() + player().rightTurns.size(), lefts + rights + 1)
            << c.what << ": one turn, no repeat";
    }
}

// A tap made while the routine waits out a turn's 0.2 s is kept for the end of the wait: a quick
// double tap moves two lanes. More taps inside the same wait still leave one turn waiting.
TEST_F(Steering, TapsDuringATurnWaitOnceForItsEnd) {
    const auto quickTap = [this](const char* key) {
        engine_->queueInput({engine::InputKind::KeyDown, {}, key});
        frame();
        engine_->queueInput({engine::InputKind::KeyUp, {}, key});
        frame();
    };
    quickTap("Left");
    runFor(0.05);
    quickTap("Left"); // released long before the first turn's wait ends
    runFor(1.0);
    ASSERT_EQ(player().leftTurns.size(), 2u);
    EXPECT_GE(player().leftTurns[1] - player().leftTurns[0], GuiPlayerController::kRepeatSeconds - 1e-9);
    EXPECT_LE(player().leftTurns[1] - player().leftTurns[0],
              GuiPlayerController::kRepeatSeconds + 2 * kFrame);

    quickTap("Right");
    quickTap("Right");
    quickTap("Right");
    quickTap("Right");
    runFor(1.0);
    EXPECT_EQ(player().rightTurns.size(), 2u) << "one turn at once, one waiting";

    // A tap of the other side while one is held turns that way once; the held side goes on.
    model().TurnRightBtn->press();
    runFor(0.1);
    const auto rights = player().rightTurns.size();
    quickTap("A");
    runFor(0.3);
    EXPECT_EQ(player().leftTurns.size(), 3u);
    runFor(0.5);
    EXPECT_GT(player().rightTurns.size(), rights);
    model().TurnRightBtn->release(true);
    EXPECT_EQ(gui().guiPlayerController->QueuedTurn(), GuiPlayerController::Turn::None);
}

// The road steers as the pads do: a swipe sideways turns that way whichever half it starts on, a
// tap turns towards its half, a press kept down holds that half's pad. On a 540 x 960 screen.
TEST_F(Steering, SwipesAndTapsOnTheRoadSteerAsThePadsDo) {
    using K = engine::InputKind;
    struct Case {
        const char* what;
        std::vector<std::vector<engine::InputEvent>> frames; // the events of each frame
        int left, right;
    };
    const auto down = [](float x, float y) { return engine::InputEvent{K::PointerDown, {x, y}, {}}; };
    const auto move = [](float x, float y) { return engine::InputEvent{K::PointerMove, {x, y}, {}}; };
    const auto up = [](float x, float y) { return engine::InputEvent{K::PointerUp, {x, y}, {}}; };
    const std::vector<Case> cases{
        {"tap on the left half", {{down(135, 450), up(135, 450)}}, 1, 0},
        {"tap on the right half", {{down(405, 450), up(405, 450)}}, 0, 1},
        {"tap that wobbles a little", {{down(130, 450)}, {move(138, 446)}, {up(140, 447)}}, 1, 0},
        {"swipe left from the right half",
         {{down(420, 500)}, {move(400, 503)}, {move(360, 506)}, {up(330, 510)}},
         1,
         0},
        {"swipe right from the left half", {{down(100, 500)}, {move(160, 480)}, {up(200, 470)}}, 0, 1},
        {"swipe down the road", {{down(270, 300)}, {move(280, 360)}, {up(290, 500)}}, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(engine_->ui().shownAt(c.frames.front().front().position), nullptr)
            << c.what << ": on the road";
        const auto lefts = player().leftTurns.size(), rights = player().rightTurns.size();
        for (const auto& events : c.frames) {
            for (const engine::InputEvent& e : events)
                engine_->queueInput(e);
            frame();
        }
        runFor(0.5);
        EXPECT_EQ(player().leftTurns.size() - lefts, std::size_t(c.left)) << c.what;
        EXPECT_EQ(player().rightTurns.size() - rights, std::size_t(c.right)) << c.what;
    }

    // A swipe turns as soon as it is long enough, before the finger is lifted.
    engine_->queueInput(down(300, 500));
    frame();
    engine_->queueInput(move(250, 500));
    frame();
    EXPECT_EQ(player().leftTurns.size(), 4u);
    engine_->queueInput(up(200, 500));
    runFor(0.5);

    // Held on the left half: it turns left again and again until it is let go.
    engine_->queueInput(down(100, 600));
    runFor(1.0);
    EXPECT_GE(player().leftTurns.size(), 4u + 3u);
    engine_->queueInput(up(100, 600));
    frame();
    const auto held = player().leftTurns.size();
    runFor(1.0);
    EXPECT_EQ(player().leftTurns.size(), held);
    EXPECT_EQ(player().rightTurns.size(), 2u);
}

// Only the road steers: a tap on anything the driving screen shows that is not a button (the coin
// pill, the level and distance texts, the gift display) is the interface's, though none of them
// takes input. Every shown widget's centre is tried, and the coins explicitly.
TEST_F(Steering, TapsOnTheHudDoNotSteer) {
    auto& ui = engine_->ui();
    const auto tapAt = [this](glm::vec2 at) {
        engine_->queueInput({engine::InputKind::PointerDown, at, {}});
        engine_->queueInput({engine::InputKind::PointerUp, at, {}});
        runFor(0.3);
    };
    model().GiftProgressBar->setValue(40); // the gift bar shows too while a gift fills
    frames(2);
    const engine::Rect coins = ui.screenRect(*model().CoinsText);
    std::vector<std::pair<std::string, glm::vec2>> spots{{"CoinsText", coins.center()},
                                                         {"CoinsText left", {coins.x + 4, coins.center().y}}};
    for (engine::Widget* w : ui.drawList()) {
        const glm::vec2 centre = ui.screenRect(*w).center();
        if (ui.shownAt(centre) != nullptr && ui.buttonAt(centre) == nullptr)
            spots.emplace_back(w->gameObject().path(), centre);
    }
    ASSERT_GE(spots.size(), 6u);
    for (const auto& [what, at] : spots) {
        tapAt(at);
        EXPECT_TRUE(player().leftTurns.empty() && player().rightTurns.empty()) << what << " steered";
        player().leftTurns.clear();
        player().rightTurns.clear();
    }

    // The road beside them still steers.
    tapAt({135, 600});
    tapAt({405, 600});
    EXPECT_EQ(player().leftTurns.size(), 1u);
    EXPECT_EQ(player().rightTurns.size(), 1u);
}

// Off the driving screen the road does not steer.
TEST_F(Steering, TheRoadSteersOnlyWhileThePadsShow) {
    const auto tapAt = [this](glm::vec2 at) {
        engine_->queueInput({engine::InputKind::PointerDown, at, {}});
        engine_->queueInput({engine::InputKind::PointerUp, at, {}});
        runFor(0.5);
    };
    tap(model().PauseBtn);
    tapAt({135, 450});
    engine_->queueInput({engine::InputKind::PointerDown, {135, 450}, {}});
    runFor(1.0); // a press kept down off the driving screen holds nothing
    engine_->queueInput({engine::InputKind::PointerUp, {135, 450}, {}});
    tap(model().ResumeBtn);
    runFor(0.5);
    EXPECT_TRUE(player().leftTurns.empty());
    EXPECT_TRUE(player().rightTurns.empty());
    tapAt({135, 450});
    EXPECT_EQ(player().leftTurns.size(), 1u);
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
