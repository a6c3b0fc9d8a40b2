/*
 * Checks that each GuiControlls value switches the scene object held by the matching GuiModel
 * field, and no other. The fixture loads a GUI scene from JSON text, finds the model in it and
 * confirms that every field in a hand-written table was resolved. Tests then call HideControlls
 * and ShowControlls and compare the names of the inactive objects with what they expect. They
 * share that table, and its row order fixes the order of the reported names.
 */
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/GuiControlls.h"
#include "Structure/CoreLayer/Models/GuiModel.h"

#include "EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Structure::CoreLayer::Interfaces::Controllers::GuiControllers::GuiControlls;
using Structure::CoreLayer::Models::GuiModel;

// Which field each value switches, written out independently of the model's own table.
struct ControlCase {
    // The pairing is spelled out because the names differ in places: FaileLevelPanel goes with
    // FailedLevelPanel, and AdRewardBtn with AdBtnGift.
    GuiControlls control;
    // Doubles as the label in failure messages and as the entry that hidden() reports, so it has
    // to be unique within the table.
    const char* field;
    // Looks the object up in the model on every call instead of storing a pointer, because the
    // static table outlives the scene that each test loads.
    std::function<engine::GameObject*(const GuiModel&)> object;
};

// Works for any widget type, since W is deduced from the member pointer. The returned lambda goes
// through the Ref to reach the widget's game object, so the field must be resolved before the
// lambda is called.
template <class W>
std::function<engine::GameObject*(const GuiModel&)> widget(engine::Ref<W> GuiModel::*field) {
    return [field](const GuiModel& m) { return &(m.*field)->gameObject(); };
}
// Panels are stored as game objects, so there is no widget to step through. An unset field comes
// back as null, which SetUp reports under the field's name.
std::function<engine::GameObject*(const GuiModel&)> panel(engine::Ref<engine::GameObject> GuiModel::*field) {
    return [field](const GuiModel& m) { return (m.*field).get(); };
}

// Built on first use and shared by all tests. The 25 rows leave out CoinsText and LoadingBar,
// which the scene text below sets on the model but which have no row here.
const std::vector<ControlCase>& controlTable() {
    static const std::vector<ControlCase> table{
        {GuiControlls::StartBtn, "StartBtn", widget(&GuiModel::StartBtn)},
        {GuiControlls::ResumeBtn, "ResumeBtn", widget(&GuiModel::ResumeBtn)},
        {GuiControlls::PauseBtn, "PauseBtn", widget(&GuiModel::PauseBtn)},
        {GuiControlls::MenuBtn, "MenuBtn", widget(&GuiModel::MenuBtn)},
        {GuiControlls::TurnRightBtn, "TurnRightBtn", widget(&GuiModel::TurnRightBtn)},
        {GuiControlls::TurnLeftBtn, "TurnLeftBtn", widget(&GuiModel::TurnLeftBtn)},
        {GuiControlls::MenuPanel, "MenuPanel", panel(&GuiModel::MenuPanel)},
        {GuiControlls::DistanceText, "DistanceText", widget(&GuiModel::DistanceText)},
        {GuiControlls::FaileLevelPanel, "FailedLevelPanel", panel(&GuiModel::FailedLevelPanel)},
        {GuiControlls::WonRewaedGiftPanel, "WonRewardGiftPanel", panel(&GuiModel::WonRewardGiftPanel)},
        {GuiControlls::WonRewardCoinsText, "WonRewardCoinsText", widget(&GuiModel::WonRewardCoinsText)},
        {GuiControlls::AdRewardGiftPanel, "AdRewardGiftPanel", panel(&GuiModel::AdRewardGiftPanel)},
        {GuiControlls::AdRewardCoinsText, "AdRewardCoinsText", widget(&GuiModel::AdRewardCoinsText)},
        {GuiControlls::FreeRewardGiftPanel, "FreeRewardGiftPanel", panel(&GuiModel::FreeRewardGiftPanel)},
        {GuiControlls::FreeRewardCoinsText, "FreeRewardCoinsText", widget(&GuiModel::FreeRewardCoinsText)},
        {GuiControlls::AdRewardBtn, "AdBtnGift", widget(&GuiModel::AdBtnGift)},
        {GuiControlls::LevelCompletedPanel, "LevelCompletedPanel", panel(&GuiModel::LevelCompletedPanel)},
        {GuiControlls::GiftProgressBar, "GiftProgressBar", widget(&GuiModel::GiftProgressBar)},
        {GuiControlls::GiftImage, "GiftImage", widget(&GuiModel::GiftImage)},
        {GuiControlls::CoinsReviveBtn, "CoinsRevivBtn", widget(&GuiModel::CoinsRevivBtn)},
        {GuiControlls::AdsReviveBtn, "AdReviveBtn", widget(&GuiModel::AdReviveBtn)},
        {GuiControlls::FreeReviveBtn, "FreeReviveBtn", widget(&GuiModel::FreeReviveBtn)},
        {GuiControlls::RestartBtnGameFailed, "RestartBtn", widget(&GuiModel::RestartBtn)},
        {GuiControlls::NextLevelBtn, "NextLevelBtn", widget(&GuiModel::NextLevelBtn)},
        {GuiControlls::LoadingPanel, "LoadingPanel", panel(&GuiModel::LoadingPanel)},
    };
    return table;
}

// The GUI object as the template authors it: every control a child, referenced by path.
constexpr const char* kGui = R"({ "objects": [ { "name": "Gui",
  "components": [ { "type": "Canvas" }, { "type": "GuiModel",
    "TurnLeftBtn": "Gui/TurnLeft", "TurnRightBtn": "Gui/TurnRight", "PauseBtn": "Gui/Pause",
    "ResumeBtn": "Gui/Resume", "StartBtn": "Gui/Start", "MenuBtn": "Gui/Menu", "CoinsText": "Gui/Coins",
    "MenuPanel": "Gui/MenuPanel", "RestartBtn": "Gui/FailedPanel/Restart",
    "AdReviveBtn": "Gui/FailedPanel/AdRevive", "FreeReviveBtn": "Gui/FailedPanel/FreeRevive",
    "CoinsRevivBtn": "Gui/FailedPanel/CoinsRevive", "FailedLevelPanel": "Gui/FailedPanel",
    "DistanceText": "Gui/Distance", "LevelCompletedPanel": "Gui/Completed",
    "NextLevelBtn": "Gui/Completed/NextLevel", "AdBtnGift": "Gui/Completed/AdGift",
    "WonRewardGiftPanel": "Gui/Completed/Won", "WonRewardCoinsText": "Gui/Completed/Won/Coins",
    "AdRewardGiftPanel": "Gui/Completed/Ad", "AdRewardCoinsText": "Gui/Completed/Ad/Coins",
    "FreeRewardGiftPanel": "Gui/Completed/Free", "FreeRewardCoinsText": "Gui/Completed/Free/Coins",
    "GiftProgressBar": "Gui/GiftBar", "GiftImage": "Gui/GiftImage",
    "LoadingBar": "Gui/LoadingPanel/Bar", "LoadingPanel": "Gui/LoadingPanel" } ],
  "children": [
    { "name": "TurnLeft", "components": [ { "type": "Button" } ] },
    { "name": "TurnRight", "components": [ { "type": "Button" } ] },
    { "name": "Pause", "components": [ { "type": "Button" } ] },
    { "name": "Resume", "components": [ { "type": "Button" } ] },
    { "name": "Start", "components": [ { "type": "Button" } ] },
    { "name": "Menu", "components": [ { "type": "Button" } ] },
    { "name": "Coins", "components": [ { "type": "Text" } ] },
    { "name": "MenuPanel", "components": [ { "type": "Panel" } ] },
    { "name": "FailedPanel", "components": [ { "type": "Panel" } ], "children": [
      { "name": "Restart", "components": [ { "type": "Button" } ] },
      { "name": "AdRevive", "components": [ { "type": "Button" } ] },
      { "name": "FreeRevive", "components": [ { "type": "Button" } ] },
      { "name": "CoinsRevive", "components": [ { "type": "Button" } ] } ] },
    { "name": "Distance", "components": [ { "type": "Text" } ] },
    { "name": "Completed", "components": [ { "type": "Panel" } ], "children": [
      { "name": "NextLevel", "components": [ { "type": "Button" } ] },
      { "name": "AdGift", "components": [ { "type": "Button" } ] },
      { "name": "Won", "children": [ { "name": "Coins", "components": [ { "type": "Text" } ] } ] },
      { "name": "Ad", "children": [ { "name": "Coins", "components": [ { "type": "Text" } ] } ] },
      { "name": "Free", "children": [ { "name": "Coins", "components": [ { "type": "Text" } ] } ] } ] },
    { "name": "GiftBar", "components": [ { "type": "CircularProgressBar" } ] },
    { "name": "GiftImage", "components": [ { "type": "Image" } ] },
    { "name": "LoadingPanel", "children": [ { "name": "Bar", "components": [ { "type": "ProgressBar" } ] } ] }
  ] } ] })";

// Gives each test a freshly loaded GUI, so controls hidden or destroyed by one test do not carry
// over to the next.
class GuiModelSwitch : public testing_support::EngineFixture {
protected:
    // The assertions here are fatal and make GoogleTest skip the test body, so the tests can use
    // model_ and its fields without checking them again.
    void SetUp() override {
        engine().loadSceneText(kGui);
        model_ = engine().findObjectOfType<GuiModel>();
        ASSERT_NE(model_, nullptr);
        for (const ControlCase& c : controlTable())
            ASSERT_TRUE(c.object(*model_) != nullptr) << c.field << " was not resolved from content";
    }

    /// The controls whose scene objects are inactive now.
    std::vector<std::string> hidden() const {
        // Reads each object's own flag, not the state inherited from its parents. With
        // FailedLevelPanel hidden, its child RestartBtn is therefore not listed, and the tests can
        // expect exactly one name.
        std::vector<std::string> out;
        for (const ControlCase& c : controlTable())
            if (!c.object(*model_)->activeSelf()) out.emplace_back(c.field);
        return out;
    }

    // Points at a component owned by the scene, so it is valid only while the GUI object exists.
    GuiModel* model_ = nullptr;
};

// Each round has to end with nothing hidden, because the next one expects its own control to be
// the only name in the list.
TEST_F(GuiModelSwitch, EachValueSwitchesItsOwnControlOnly) {
    for (const ControlCase& c : controlTable()) {
        SCOPED_TRACE(c.field);
        model_->HideControlls({c.control});
        EXPECT_EQ(hidden(), std::vector<std::string>{c.field});
        model_->ShowControlls({c.control});
        // ShowControlls leaves this one inactive, so the object is switched back on by hand.
        // Without that, DistanceText would turn up in the list for every later row.
        if (c.control == GuiControlls::DistanceText) {
            // The distance text is only ever hidden; showing it changes nothing.
            EXPECT_EQ(hidden(), std::vector<std::string>{c.field});
            c.object(*model_)->setActive(true);
        }
        EXPECT_TRUE(hidden().empty());
    }
}

TEST_F(GuiModelSwitch, ValuesOutsideTheListAreSkippedAndTheRestApplied) {
    // Values below and above the list are placed around the two good ones, so stopping at the
    // first bad value would leave StartBtn or LoadingPanel visible.
    model_->HideControlls({static_cast<GuiControlls>(-1), GuiControlls::StartBtn,
                           static_cast<GuiControlls>(25), GuiControlls::LoadingPanel,
                           static_cast<GuiControlls>(1000)});
    EXPECT_EQ(hidden(), (std::vector<std::string>{"StartBtn", "LoadingPanel"}));
    // StartBtn is not named in this call and has to stay hidden: showing touches only the controls
    // it is given.
    model_->ShowControlls({static_cast<GuiControlls>(99), GuiControlls::LoadingPanel});
    EXPECT_EQ(hidden(), (std::vector<std::string>{"StartBtn"}));
}

// Covers two ways for a field to be empty: its object was destroyed, or the reference was cleared
// while the object still exists.
TEST_F(GuiModelSwitch, AWidgetMissingFromTheTemplateIsSkipped) {
    // The field itself is not touched here. It turns false because the object behind it is gone
    // once the frame has run.
    engine().destroy(&model_->PauseBtn->gameObject());
    frames(1);
    ASSERT_FALSE(model_->PauseBtn);
    model_->StartBtn = nullptr;
    // MenuBtn comes last, so finding it inactive proves that the loop went past both empty fields.
    // The check reads the button directly, as hidden() would go through the emptied references.
    EXPECT_NO_THROW(
        model_->HideControlls({GuiControlls::StartBtn, GuiControlls::PauseBtn, GuiControlls::MenuBtn}));
    EXPECT_FALSE(model_->MenuBtn->gameObject().activeSelf());
}

// Cloning has to redirect the model's references to the copied children. If they still pointed at
// the source, hiding through the clone would switch the first GUI.
TEST_F(GuiModelSwitch, ClonedModelSwitchesTheClonesWidgets) {
    engine::GameObject& gui = model_->gameObject();
    engine::GameObject& copy = engine().instantiate(gui);
    auto* cloned = copy.getComponent<GuiModel>();
    ASSERT_NE(cloned, nullptr);
    cloned->HideControlls({GuiControlls::MenuPanel, GuiControlls::StartBtn});
    EXPECT_FALSE(cloned->MenuPanel->activeSelf());
    // An inactive panel alone would not show whose panel it is. Having the copy as its parent
    // does.
    EXPECT_EQ(cloned->MenuPanel->parent(), &copy);
    // hidden() looks through model_, which is still the source model, so an empty list means none
    // of its table controls changed.
    EXPECT_TRUE(hidden().empty()) << "the original GUI was switched";
}

} // namespace
