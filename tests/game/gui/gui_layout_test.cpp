// Every screen of a run as laid out at the two phone sizes the game is played at: each button
// keeps a finger's width off the banner strip, the control hint and a toast find a place that
// covers no button, and the keyboard / pad focus walks the screen's buttons in reading order.
#include "GuiFixture.h"

#include "Structure/TopLayer/Controllers/GuiControllers/FinishedState.h"

#include "platform/services/ToastOverlay.h"

#include "engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace gui_test;
using namespace Structure::TopLayer::Controllers::GuiControllers;
using C = GuiControlls;

struct ScreenSize {
    int width, height;
};

class ScreenLayout : public GuiFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    /// Reference pixels (of 1080 x 1920) to window pixels.
    [[nodiscard]] float scale() const {
        const ScreenSize s = GetParam();
        return std::min(float(s.width) / 1080.0f, float(s.height) / 1920.0f);
    }
    /// What a screen must keep: buttons 96 reference pixels (48 px at 540 wide) above the banner
    /// strip, and a hint line and a two-line toast that cover no button.
    void check(const std::string& screen) {
        SCOPED_TRACE(screen);
        frame();
        const ScreenSize s = GetParam();
        const float bannerTop = float(s.height) - 130 * scale();
        engine::UiSystem& ui = engine_->ui();
        for (engine::Button* b : ui.visibleButtons()) {
            const engine::Rect r = ui.screenRect(*b);
            EXPECT_LE(r.y + r.h, bannerTop - 96 * scale() + 0.5f) << b->gameObject().path();
        }
        const float lowest = bannerTop - 8 * scale();
        const engine::Rect hint =
            platform::services::clearSpot(ui, {0.9f * float(s.width), 22 * scale() * 2},
                                          lowest - 44 * scale(), 250 * scale(), lowest, 8 * scale());
        const engine::Rect toast =
            platform::services::clearSpot(ui, {0.8f * float(s.width), 124 * scale()}, lowest - 400 * scale(),
                                          250 * scale(), lowest, 8 * scale(), {hint});
        const auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
            return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        };
        for (engine::Button* b : ui.visibleButtons()) {
            const engine::Rect r = ui.screenRect(*b);
            EXPECT_FALSE(overlaps(hint, r)) << "the hint covers " << b->gameObject().path();
            EXPECT_FALSE(overlaps(toast, r)) << "the toast covers " << b->gameObject().path();
        }
        EXPECT_FALSE(overlaps(hint, toast));
        EXPECT_LE(hint.y + hint.h, lowest + 0.5f);
        EXPECT_LE(toast.y + toast.h, lowest + 0.5f);
    }
    /// The names of the buttons in the screen's focus order.
    std::vector<std::string> order() {
        std::vector<std::string> out;
        for (engine::Button* b : engine_->ui().focusOrder())
            out.push_back(b->gameObject().name());
        return out;
    }
    void key(const char* name) {
        engine_->queueInput({engine::InputKind::KeyDown, {0, 0}, name});
        engine_->queueInput({engine::InputKind::KeyUp, {0, 0}, name});
        frame();
    }
};

using Names = std::vector<std::string>;

TEST_P(ScreenLayout, EveryScreenKeepsItsButtonsClearAndWalksThemInReadingOrder) {
    engine_->ui().setScreenSize(GetParam().width, GetParam().height);
    Build();
    check("start");
    EXPECT_EQ(order(), (Names{"MenuBtn", "DailyBtn", "StartBtn"}));
    tap(model().MenuBtn);
    check("menu");
    // Exit shows only where the game may quit (not here); Share and Review share a row.
    EXPECT_EQ(order(), (Names{"CloseMenuBtn", "AudioBtn", "MenuRestartBtn", "ShopBtn", "Share", "Review"}));
    tap(model().CloseMenuBtn);
    tap(model().StartBtn);
    check("driving");
    EXPECT_EQ(order(), (Names{"MenuBtn"})) << "the pads steer and Escape pauses";
    tap(model().PauseBtn);
    check("pause");
    EXPECT_EQ(order(), (Names{"MenuBtn", "ResumeBtn"}));
    tap(model().ResumeBtn);
    game().PlayerKilledObservable().raise(1, false, 1000);
    runFor(1.5);
    check("failed with ads");
    EXPECT_EQ(order(), (Names{"MenuBtn", "AdReviveBtn", "CoinsRevivBtn", "RestartBtn"}));
    game().PlayerKilledObservable().raise(3, false, 1000);
    check("failed, third death");
    EXPECT_EQ(order(), (Names{"MenuBtn", "CoinsRevivBtn", "RestartBtn"}));
    game().PlayerRevivedeObservable().raise();
    tap(model().ResumeBtn);
    engine::Time::setTimeScale(0);
    game().GameFinishedObservable().raise(false, 500, 2500);
    runFor(4);
    ASSERT_TRUE(in<FinishedState>());
    check("finished");
    EXPECT_EQ(order(), (Names{"MenuBtn", "AdBtnGift", "NextLevelBtn"}));
}

// The wreck card comes in from a little below: at no moment of its reveal does a button of it reach
// into the finger's width above the banner.
TEST_P(ScreenLayout, TheWreckPanelNeverSlidesUnderTheBanner) {
    engine_->ui().setScreenSize(GetParam().width, GetParam().height);
    Build();
    tap(model().StartBtn);
    game().PlayerKilledObservable().raise(1, false, 1000);
    const float limit = float(GetParam().height) - (130 + 96) * scale() + 0.5f;
    for (int i = 0; i < 90; ++i) {
        frame();
        for (const auto* b : {&model().AdReviveBtn, &model().CoinsRevivBtn, &model().RestartBtn}) {
            const engine::Rect r = engine_->ui().screenRect(**b);
            EXPECT_LE(r.y + r.h, limit) << (*b)->gameObject().name() << " at frame " << i;
        }
    }
}

// Arrows show the focus on what Enter would press, then walk the order round; Enter presses the
// focused button, a pointer hides the focus and Enter is the start button's again.
TEST_P(ScreenLayout, ArrowsMoveTheFocusAndEnterPressesIt) {
    engine_->ui().setScreenSize(GetParam().width, GetParam().height);
    Build();
    EXPECT_EQ(engine_->ui().focused(), nullptr) << "no focus before an arrow";
    key("Down");
    EXPECT_EQ(engine_->ui().focused(), model().StartBtn.get()) << "the default: what Enter presses";
    key("Down");
    EXPECT_EQ(engine_->ui().focused(), model().MenuBtn.get()) << "round from the last to the first";
    key("Enter");
    EXPECT_EQ(handled["menu"], 1);
    EXPECT_EQ(handled["start"], 0);
    key("Down");
    key("Down");
    key("Down");
    EXPECT_EQ(engine_->ui().focused(), model().MenuRestartBtn.get());
    key("Up");
    EXPECT_EQ(engine_->ui().focused(), model().AudioBtn.get());
    key("Escape");
    EXPECT_EQ(handled["closeMenu"], 1) << "Escape keeps its button";
    EXPECT_EQ(engine_->ui().focused(), nullptr) << "the focused button left the screen";
    key("Up");
    const glm::vec2 road{4, float(GetParam().height) * 0.5f};
    ASSERT_EQ(engine_->ui().buttonAt(road), nullptr);
    engine_->queueInput({engine::InputKind::PointerDown, road, {}});
    engine_->queueInput({engine::InputKind::PointerUp, road, {}});
    frame();
    EXPECT_EQ(engine_->ui().focused(), nullptr) << "a pointer hides the focus";
    key("Enter");
    EXPECT_EQ(handled["start"], 1);
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenLayout, ::testing::Values(ScreenSize{540, 960}, ScreenSize{390, 844}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
