/*
 * Switches GUI controls on and off by enum value and hands the widget references to a field
 * visitor under their member names. One compile-time table maps each value to a field name and an
 * accessor, and lookup goes by position, so the table has to stay in value order. Showing and
 * hiding share one path: find the entry, fetch its scene object from this model, set it active or
 * inactive. Unknown values and unset widgets are passed over, so one bad entry does not stop the
 * rest of a list.
 */
#include "Structure/CoreLayer/Models/GuiModel.h"

#include "Structure/ContentFiles.h"

#include "engine/Log.h"
#include "engine/Registry.h"

#include <iterator>
#include <type_traits>

namespace Structure::CoreLayer::Models {

namespace {
// Brings the two kinds of reference, to a scene object itself or to a component on one, down to
// the same GameObject pointer, so that one table can hold both. The pointer is borrowed; nullptr
// means the widget is unset.
template <class T>
engine::GameObject* objectOf(const engine::Ref<T>& widget) {
    T* w = widget.get();
    if (w == nullptr) return nullptr;
    // Decided at compile time: the branch not taken is never instantiated, so GameObject needs no
    // gameObject() of its own.
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return w;
    else
        return &w->gameObject();
}

using GuiControlls = GuiModel::GuiControlls;

// The one table of the switchable controls: for each GuiControlls value, in value order, the
// field it switches (its name for messages, and how to reach its scene object).
struct Control {
    GuiControlls value;
    const char* field;
    // A plain function pointer, which a lambda without captures converts to; that keeps the table
    // constexpr.
    engine::GameObject* (*object)(const GuiModel&);
};

// Takes two names because the enum and the member do not always agree: RB_CONTROL(AdRewardBtn,
// AdBtnGift) gives the value AdRewardBtn, the text "AdBtnGift" and an accessor that reads
// m.AdBtnGift.
#define RB_CONTROL(value, field)                                                                             \
    Control {                                                                                                \
        GuiControlls::value, #field, [](const GuiModel& m) { return objectOf(m.field); }                     \
    }
// The index is the enum value: StartBtn sits at 0, DistanceText at 7 and LoadingPanel at 24. A row
// in the wrong place would switch another control.
constexpr Control kControls[] = {
    RB_CONTROL(StartBtn, StartBtn),
    RB_CONTROL(ResumeBtn, ResumeBtn),
    RB_CONTROL(PauseBtn, PauseBtn),
    RB_CONTROL(MenuBtn, MenuBtn),
    RB_CONTROL(TurnRightBtn, TurnRightBtn),
    RB_CONTROL(TurnLeftBtn, TurnLeftBtn),
    RB_CONTROL(MenuPanel, MenuPanel),
    RB_CONTROL(DistanceText, DistanceText),
    RB_CONTROL(FaileLevelPanel, FailedLevelPanel),
    RB_CONTROL(WonRewaedGiftPanel, WonRewardGiftPanel),
    RB_CONTROL(WonRewardCoinsText, WonRewardCoinsText),
    RB_CONTROL(AdRewardGiftPanel, AdRewardGiftPanel),
    RB_CONTROL(AdRewardCoinsText, AdRewardCoinsText),
    RB_CONTROL(FreeRewardGiftPanel, FreeRewardGiftPanel),
    RB_CONTROL(FreeRewardCoinsText, FreeRewardCoinsText),
    RB_CONTROL(AdRewardBtn, AdBtnGift),
    RB_CONTROL(LevelCompletedPanel, LevelCompletedPanel),
    RB_CONTROL(GiftProgressBar, GiftProgressBar),
    RB_CONTROL(GiftImage, GiftImage),
    RB_CONTROL(CoinsReviveBtn, CoinsRevivBtn),
    RB_CONTROL(AdsReviveBtn, AdReviveBtn),
    RB_CONTROL(FreeReviveBtn, FreeReviveBtn),
    RB_CONTROL(RestartBtnGameFailed, RestartBtn),
    RB_CONTROL(NextLevelBtn, NextLevelBtn),
    RB_CONTROL(LoadingPanel, LoadingPanel),
};
#undef RB_CONTROL

// Compares each row with a running counter, so a swapped, repeated or left-out row stops the
// build.
constexpr bool InValueOrder() {
    std::int32_t next = 0;
    for (const Control& c : kControls)
        if (static_cast<std::int32_t>(c.value) != next++) return false;
    // Catches rows missing at the end: after 25 rows next is 25, which equals LoadingPanel (24)
    // plus 1. LoadingPanel stands for the end of the enum here, so a value added after it must
    // take its place in this line.
    return next == static_cast<std::int32_t>(GuiControlls::LoadingPanel) + 1;
}
static_assert(InValueOrder(), "kControls holds every GuiControlls value once, in value order");

/// The control of a value, or nullptr for a value outside the list.
const Control* control(GuiControlls value) {
    const auto i = static_cast<std::int32_t>(value);
    // Keeps a number cast to the enum from indexing outside the table: 24 is found, 25 and -1 give
    // nullptr.
    if (i < 0 || i >= static_cast<std::int32_t>(std::size(kControls))) return nullptr;
    return &kControls[i];
}
} // namespace

// Unlike ShowControlls, this makes no exception for DistanceText and logs nothing for an unset
// widget.
engine::GameObject* GuiModel::controlObject(GuiControlls value) const {
    const Control* c = control(value);
    return c == nullptr ? nullptr : c->object(*this);
}

void GuiModel::ShowControlls(const std::vector<GuiControlls>& controlls) {
    setActive(controlls, true);
}

void GuiModel::HideControlls(const std::vector<GuiControlls>& controlls) {
    setActive(controlls, false);
}

void GuiModel::setActive(const std::vector<GuiControlls>& controlls, bool active) {
    for (GuiControlls value : controlls) {
        const Control* c = control(value);
        if (c == nullptr) continue;
        // Tested before the object is fetched, so asking to show an unset DistanceText gives no
        // warning either. Hiding it goes on as usual.
        if (active && value == GuiControlls::DistanceText) continue;
        engine::GameObject* object = c->object(*this);
        if (object == nullptr) {
            // A hole in the GUI template must not stop the other controls from switching.
            engine::log().warn("GuiModel on {}: {} is not set (control {})",
                               Structure::ContentFiles::Object(gameObject()), c->field, value);
            continue;
        }
        // This is the scene object's own setActive, not the member function around it.
        object->setActive(active);
    }
}

// Covers widgets the switch table does not know as well, such as CoinsText and LoadingBar. The
// names match the members, as do the names in the warnings of setActive, so a logged "AdBtnGift is
// not set" points straight at the field here.
void GuiModel::describe(engine::FieldVisitor& v) {
    v.field("TurnLeftBtn", TurnLeftBtn);
    v.field("TurnRightBtn", TurnRightBtn);
    v.field("PauseBtn", PauseBtn);
    v.field("ResumeBtn", ResumeBtn);
    v.field("StartBtn", StartBtn);
    v.field("MenuBtn", MenuBtn);
    v.field("CoinsText", CoinsText);
    v.field("CoinsImage", CoinsImage);
    v.field("MenuPanel", MenuPanel);
    v.field("CloseMenuBtn", CloseMenuBtn);
    v.field("AudioBtn", AudioBtn);
    v.field("MenuRestartBtn", MenuRestartBtn);
    v.field("MenuExitBtn", MenuExitBtn);
    v.field("Share", Share);
    v.field("Review", Review);
    v.field("RestartBtn", RestartBtn);
    v.field("AdReviveBtn", AdReviveBtn);
    v.field("FreeReviveBtn", FreeReviveBtn);
    v.field("CoinsRevivBtn", CoinsRevivBtn);
    v.field("FailedPanelMessageText", FailedPanelMessageText);
    v.field("FailedLevelPanel", FailedLevelPanel);
    v.field("ShareBtn", ShareBtn);
    v.field("ReviewBtn", ReviewBtn);
    v.field("CloseShareReviewPanel", CloseShareReviewPanel);
    v.field("ShareReviewPanel", ShareReviewPanel);
    v.field("LevelText", LevelText);
    v.field("DistanceText", DistanceText);
    v.field("LevelCompletedPanel", LevelCompletedPanel);
    v.field("NextLevelBtn", NextLevelBtn);
    v.field("AdBtnGift", AdBtnGift);
    v.field("WonRewardGiftPanel", WonRewardGiftPanel);
    v.field("WonRewardCoinsText", WonRewardCoinsText);
    v.field("AdRewardGiftPanel", AdRewardGiftPanel);
    v.field("AdRewardCoinsText", AdRewardCoinsText);
    v.field("FreeRewardGiftPanel", FreeRewardGiftPanel);
    v.field("FreeRewardCoinsText", FreeRewardCoinsText);
    v.field("GiftProgressBar", GiftProgressBar);
    v.field("GiftImage", GiftImage);
    v.field("LoadingBar", LoadingBar);
    v.field("LoadingPanel", LoadingPanel);
    v.field("YAxes", YAxes);
    v.field("Speed", Speed);
}

void registerGuiModel(engine::ComponentRegistry& types) {
    types.add<GuiModel>("GuiModel");
}

} // namespace Structure::CoreLayer::Models
