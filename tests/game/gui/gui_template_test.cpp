// The in-game GUI template as authored: every widget of the model set, the visibility the screens
// expect at creation, button bindings that resolve, keys, and every button of every screen
// reachable where it is drawn.
#include "GuiFixture.h"

#include "Structure/TopLayer/Controllers/GuiControllers/FinishedState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/MenuState.h"

#include "engine/Fields.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace gui_test;
using namespace Structure::TopLayer::Controllers::GuiControllers;
using C = GuiControlls;

// Lists the names of a component's reference fields.
class RefNames final : public engine::FieldVisitor {
public:
    // Plain values are skipped whatever their type, so the size of the collected names is the
    // number of single references.
    void field(const char*, bool&) override {}
    void field(const char*, int&) override {}
    void field(const char*, float&) override {}
    void field(const char*, double&) override {}
    void field(const char*, std::string&) override {}
    void field(const char*, glm::vec2&) override {}
    void field(const char*, glm::vec3&) override {}
    void field(const char*, engine::Color&) override {}
    void field(const char*, std::vector<int>&) override {}
    void field(const char*, std::vector<float>&) override {}
    void field(const char*, std::vector<std::string>&) override {}
    void field(const char*, std::vector<engine::HandlerBinding>&) override {}
    void field(const char*, engine::Asset<engine::AudioClip>&) override {}
    // The name is copied into a string, so the list does not depend on how long the caller's text
    // lives.
    void refField(const char* name, engine::RefSlot&) override { names.push_back(name); }
    void refListField(const char*, std::size_t, const std::function<engine::RefSlot&(std::size_t)>&,
                      const std::function<void(std::size_t)>&) override {}
    std::vector<std::string> names;

protected:
    void enumValue(const char*, int&, const std::vector<std::string>&) override {}
};

TEST_F(GuiFixture, EveryWidgetOfTheModelIsSet) {
    Build();
    GuiModel& m = model();
    // Each entry pairs a name for the failure message with whether the reference is set. The table
    // is filled after Build(), when the model belongs to a live GUI.
    const std::vector<std::pair<const char*, bool>> set{
        {"TurnLeftBtn", bool(m.TurnLeftBtn)},
        {"TurnRightBtn", bool(m.TurnRightBtn)},
        {"PauseBtn", bool(m.PauseBtn)},
        {"ResumeBtn", bool(m.ResumeBtn)},
        {"StartBtn", bool(m.StartBtn)},
        {"MenuBtn", bool(m.MenuBtn)},
        {"CoinsText", bool(m.CoinsText)},
        {"CoinsImage", bool(m.CoinsImage)},
        {"MenuPanel", bool(m.MenuPanel)},
        {"CloseMenuBtn", bool(m.CloseMenuBtn)},
        {"AudioBtn", bool(m.AudioBtn)},
        {"MenuRestartBtn", bool(m.MenuRestartBtn)},
        {"MenuExitBtn", bool(m.MenuExitBtn)},
        {"Share", bool(m.Share)},
        {"Review", bool(m.Review)},
        {"RestartBtn", bool(m.RestartBtn)},
        {"AdReviveBtn", bool(m.AdReviveBtn)},
        {"FreeReviveBtn", bool(m.FreeReviveBtn)},
        {"CoinsRevivBtn", bool(m.CoinsRevivBtn)},
        {"FailedPanelMessageText", bool(m.FailedPanelMessageText)},
        {"FailedLevelPanel", bool(m.FailedLevelPanel)},
        {"ShareBtn", bool(m.ShareBtn)},
        {"ReviewBtn", bool(m.ReviewBtn)},
        {"CloseShareReviewPanel", bool(m.CloseShareReviewPanel)},
        {"ShareReviewPanel", bool(m.ShareReviewPanel)},
        {"LevelText", bool(m.LevelText)},
        {"DistanceText", bool(m.DistanceText)},
        {"LevelCompletedPanel", bool(m.LevelCompletedPanel)},
        {"NextLevelBtn", bool(m.NextLevelBtn)},
        {"AdBtnGift", bool(m.AdBtnGift)},
        {"WonRewardGiftPanel", bool(m.WonRewardGiftPanel)},
        {"WonRewardCoinsText", bool(m.WonRewardCoinsText)},
        {"AdRewardGiftPanel", bool(m.AdRewardGiftPanel)},
        {"AdRewardCoinsText", bool(m.AdRewardCoinsText)},
        {"FreeRewardGiftPanel", bool(m.FreeRewardGiftPanel)},
        {"FreeRewardCoinsText", bool(m.FreeRewardCoinsText)},
        {"GiftProgressBar", bool(m.GiftProgressBar)},
        {"GiftImage", bool(m.GiftImage)},
        {"LoadingBar", bool(m.LoadingBar)},
        {"LoadingPanel", bool(m.LoadingPanel)},
        {"YAxes", bool(m.YAxes)},
        {"Speed", bool(m.Speed)}};
    // The list above must cover every reference the model declares.
    RefNames declared;
    m.describe(declared);
    // Just the counts are compared. The table has 42 entries, so a 43rd reference added to the
    // model fails here until it gets its own line above.
    EXPECT_EQ(declared.names.size(), set.size());
    // EXPECT_ instead of ASSERT_, so one run names all the unset widgets and not just the first.
    for (const auto& [name, isSet] : set)
        EXPECT_TRUE(isSet) << name;
    // The revive buttons and the menu's buttons sit on their panels: no state switches them one by one.
    for (const auto* b : {&m.RestartBtn, &m.AdReviveBtn, &m.FreeReviveBtn, &m.CoinsRevivBtn})
        EXPECT_NE((*b)->gameObject().path().find("FailedLevelPanel/"), std::string::npos);
    // The slash after the panel's name makes the match need something below the panel, so the path
    // of the panel itself would not do.
    for (const auto* b :
         {&m.CloseMenuBtn, &m.AudioBtn, &m.MenuRestartBtn, &m.MenuExitBtn, &m.Share, &m.Review})
        EXPECT_NE((*b)->gameObject().path().find("MenuPanel/"), std::string::npos);
}

TEST_F(GuiFixture, TheTemplateStartsWithTheVisibilityTheScreensExpect) {
    // Loads the template without Build(), so no screen state has switched anything and the flags
    // are those stored in the template.
    engine::GameObject* gui = engine_->resources().load("LandGame/Controllers/InGameGui");
    ASSERT_NE(gui, nullptr);
    const auto* m = gui->getComponent<GuiModel>();
    ASSERT_NE(m, nullptr);
    // These are the controls that a state or the count-up has to show; one authored as active
    // would flash up or stay on a screen that does not expect it.
    for (C c :
         {C::WonRewaedGiftPanel, C::AdRewardGiftPanel, C::FreeRewardGiftPanel, C::NextLevelBtn,
          C::AdRewardBtn, C::MenuPanel, C::FaileLevelPanel, C::LevelCompletedPanel, C::StartBtn, C::ResumeBtn,
          C::PauseBtn, C::MenuBtn, C::TurnLeftBtn, C::TurnRightBtn, C::GiftProgressBar, C::GiftImage})
        EXPECT_FALSE(m->controlObject(c)->activeSelf()) << static_cast<int>(c);
    // activeSelf is the object's own flag, whatever its parents' flags are. The revive buttons are
    // active here although their panel is not, so they come into view along with the panel.
    for (C c : {C::LoadingPanel, C::DistanceText, C::CoinsReviveBtn, C::AdsReviveBtn, C::FreeReviveBtn,
                C::RestartBtnGameFailed, C::WonRewardCoinsText, C::AdRewardCoinsText, C::FreeRewardCoinsText})
        EXPECT_TRUE(m->controlObject(c)->activeSelf()) << static_cast<int>(c);
    EXPECT_FALSE(m->ShareReviewPanel->activeSelf());
}

TEST_F(GuiFixture, EveryButtonBindingResolvesAndTheKeysAreMapped) {
    Build();
    std::size_t buttons = 0;
    // Most buttons belong to screens that are hidden after Build(), so the search has to take in
    // inactive objects as well.
    for (engine::Button* b : gui().gameObject().getComponentsInChildren<engine::Button>(true)) {
        ++buttons;
        // The three lists are added up because a button may be bound to press and release alone,
        // as one that is held down can be.
        const auto total = b->clickHandlers.size() + b->pressHandlers.size() + b->releaseHandlers.size();
        EXPECT_GT(total, 0u) << b->gameObject().path() << " is bound to nothing";
        for (const auto* list : {&b->clickHandlers, &b->pressHandlers, &b->releaseHandlers})
            for (const engine::HandlerBinding& binding : *list) {
                // Receives the reason when a binding does not resolve, so the failure message can
                // tell it next to the button's path and the handler's name.
                std::string why;
                EXPECT_NE(b->bindingTarget(binding, &why), nullptr)
                    << b->gameObject().path() << " -> " << binding.handler << ": " << why;
            }
    }
    // Guards the loop above: had the search found few buttons or none, its checks would pass
    // without having looked at much.
    EXPECT_GE(buttons, 22u);
    GuiModel& m = model();
    const auto keys = [](const engine::Ref<engine::Button>& b) { return b->keys; };
    using Keys = std::vector<std::string>;
    EXPECT_EQ(keys(m.TurnLeftBtn), (Keys{"Left", "A"}));
    EXPECT_EQ(keys(m.TurnRightBtn), (Keys{"Right", "D"}));
    // Start, resume and next level share their keys. They belong to different screens, so one key
    // press has one of them to act on.
    EXPECT_EQ(keys(m.StartBtn), (Keys{"Space", "Enter"}));
    EXPECT_EQ(keys(m.ResumeBtn), (Keys{"Space", "Enter"}));
    EXPECT_EQ(keys(m.NextLevelBtn), (Keys{"Space", "Enter"}));
    EXPECT_EQ(keys(m.PauseBtn), (Keys{"Escape", "FocusLost"}));
    EXPECT_EQ(keys(m.CloseMenuBtn), (Keys{"Escape"}));
}

// Escape pauses while driving, opens the menu on the other screens and closes the menu again;
// Space starts, resumes and goes to the next level.
TEST_F(GuiFixture, TheKeyboardDrivesTheScreens) {
    Build();
    // Queues down and up together and runs one frame, so a whole key press is handled at once. The
    // position means nothing for a key.
    const auto key = [this](const char* name) {
        engine_->queueInput({engine::InputKind::KeyDown, {0, 0}, name});
        engine_->queueInput({engine::InputKind::KeyUp, {0, 0}, name});
        frame();
    };
    key("Space");
    EXPECT_EQ(handled["start"], 1);
    key("Escape");
    EXPECT_EQ(handled["pause"], 1);
    // The driving screen shows both the pause and the menu button, so this checks that one Escape
    // pauses without opening the menu as well.
    EXPECT_EQ(handled["menu"], 0);
    key("Escape");
    EXPECT_EQ(handled["menu"], 1);
    EXPECT_TRUE(in<MenuState>());
    key("Escape");
    EXPECT_EQ(handled["closeMenu"], 1);
    // Closing the menu led back to the pause screen it was opened from, so Enter now finds the
    // resume button.
    key("Enter");
    EXPECT_EQ(handled["resume"], 1);
    // Loss of focus arrives as a key of that name and pauses through the same button as Escape,
    // hence the second count.
    key("FocusLost");
    EXPECT_EQ(handled["pause"], 2);
}

// A button that a screen shows must not sit under a panel that swallows its taps.
TEST_F(GuiFixture, EveryShownButtonIsReachableWhereItIsDrawn) {
    Build();
    // Taps the middle of each visible button in theory: buttonAt() has to return that very button.
    // A panel above it, or another button overlapping its centre, gives a different result.
    const auto check = [this](const char* screen) {
        for (engine::Button* b : engine_->ui().visibleButtons()) {
            const glm::vec2 at = engine_->ui().screenRect(*b).center();
            EXPECT_EQ(engine_->ui().buttonAt(at), b) << screen << ": " << b->gameObject().path();
        }
    };
    check("start");
    tap(model().MenuBtn);
    check("menu");
    tap(model().CloseMenuBtn);
    tap(model().StartBtn);
    check("driving");
    tap(model().PauseBtn);
    check("pause");
    tap(model().ResumeBtn);
    game().PlayerKilledObservable().raise(1, false, 1000);
    check("failed with ads");
    // Raised straight on the failed screen, with no revival in between, to check the buttons
    // offered for a count of 3.
    game().PlayerKilledObservable().raise(3, false, 1000);
    check("failed, third death");
    // Revival leads to the pause screen, so resuming is needed to get back to driving before the
    // game can finish.
    game().PlayerRevivedeObservable().raise();
    tap(model().ResumeBtn);
    engine::Time::setTimeScale(0);
    game().GameFinishedObservable().raise(false, 500, 2500);
    // Gives the count-up time to run out in real time, since the time scale is 0.
    runFor(4);
    ASSERT_TRUE(in<FinishedState>());
    // The check below looks at visible buttons alone, so without this a missing next-level button
    // would go unnoticed.
    ASSERT_TRUE(visible(C::NextLevelBtn));
    check("finished");
}

} // namespace
