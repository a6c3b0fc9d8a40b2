#include "Structure/CoreLayer/Models/GuiModel.h"

#include "engine/Log.h"
#include "engine/Registry.h"

#include <iterator>
#include <type_traits>

namespace Structure::CoreLayer::Models {

namespace {
template <class T>
engine::GameObject* objectOf(const engine::Ref<T>& widget) {
    T* w = widget.get();
    if (w == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return w;
    else
        return &w->gameObject();
}
// The field each value switches, by value, for messages.
constexpr const char* kFieldNames[] = {"StartBtn",
                                       "ResumeBtn",
                                       "PauseBtn",
                                       "MenuBtn",
                                       "TurnRightBtn",
                                       "TurnLeftBtn",
                                       "MenuPanel",
                                       "DistanceText",
                                       "FailedLevelPanel",
                                       "WonRewardGiftPanel",
                                       "WonRewardCoinsText",
                                       "AdRewardGiftPanel",
                                       "AdRewardCoinsText",
                                       "FreeRewardGiftPanel",
                                       "FreeRewardCoinsText",
                                       "AdBtnGift",
                                       "LevelCompletedPanel",
                                       "GiftProgressBar",
                                       "GiftImage",
                                       "CoinsRevivBtn",
                                       "AdReviveBtn",
                                       "FreeReviveBtn",
                                       "RestartBtn",
                                       "NextLevelBtn",
                                       "LoadingPanel"};
static_assert(std::size(kFieldNames) == std::size_t(GuiModel::GuiControlls::LoadingPanel) + 1);
} // namespace

engine::GameObject* GuiModel::controlObject(GuiControlls control) const {
    switch (control) {
    case GuiControlls::StartBtn:
        return objectOf(StartBtn);
    case GuiControlls::ResumeBtn:
        return objectOf(ResumeBtn);
    case GuiControlls::PauseBtn:
        return objectOf(PauseBtn);
    case GuiControlls::MenuBtn:
        return objectOf(MenuBtn);
    case GuiControlls::TurnRightBtn:
        return objectOf(TurnRightBtn);
    case GuiControlls::TurnLeftBtn:
        return objectOf(TurnLeftBtn);
    case GuiControlls::MenuPanel:
        return objectOf(MenuPanel);
    case GuiControlls::DistanceText:
        return objectOf(DistanceText);
    case GuiControlls::FaileLevelPanel:
        return objectOf(FailedLevelPanel);
    case GuiControlls::WonRewaedGiftPanel:
        return objectOf(WonRewardGiftPanel);
    case GuiControlls::WonRewardCoinsText:
        return objectOf(WonRewardCoinsText);
    case GuiControlls::AdRewardGiftPanel:
        return objectOf(AdRewardGiftPanel);
    case GuiControlls::AdRewardCoinsText:
        return objectOf(AdRewardCoinsText);
    case GuiControlls::FreeRewardGiftPanel:
        return objectOf(FreeRewardGiftPanel);
    case GuiControlls::FreeRewardCoinsText:
        return objectOf(FreeRewardCoinsText);
    case GuiControlls::AdRewardBtn:
        return objectOf(AdBtnGift);
    case GuiControlls::LevelCompletedPanel:
        return objectOf(LevelCompletedPanel);
    case GuiControlls::GiftProgressBar:
        return objectOf(GiftProgressBar);
    case GuiControlls::GiftImage:
        return objectOf(GiftImage);
    case GuiControlls::CoinsReviveBtn:
        return objectOf(CoinsRevivBtn);
    case GuiControlls::AdsReviveBtn:
        return objectOf(AdReviveBtn);
    case GuiControlls::FreeReviveBtn:
        return objectOf(FreeReviveBtn);
    case GuiControlls::RestartBtnGameFailed:
        return objectOf(RestartBtn);
    case GuiControlls::NextLevelBtn:
        return objectOf(NextLevelBtn);
    case GuiControlls::LoadingPanel:
        return objectOf(LoadingPanel);
    }
    return nullptr;
}

void GuiModel::ShowControlls(const std::vector<GuiControlls>& controlls) {
    setActive(controlls, true);
}

void GuiModel::HideControlls(const std::vector<GuiControlls>& controlls) {
    setActive(controlls, false);
}

void GuiModel::setActive(const std::vector<GuiControlls>& controlls, bool active) {
    for (GuiControlls c : controlls) {
        const auto value = static_cast<std::int32_t>(c);
        if (value < 0 || value > static_cast<std::int32_t>(GuiControlls::LoadingPanel)) continue;
        if (active && c == GuiControlls::DistanceText) continue;
        engine::GameObject* object = controlObject(c);
        if (object == nullptr) {
            // A hole in the GUI template must not stop the other controls from switching.
            engine::log().warn("GuiModel on '{}': {} is not set (control {})", gameObject().path(),
                               kFieldNames[value], value);
            continue;
        }
        object->setActive(active);
    }
}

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

static const engine::ComponentRegistration<GuiModel> kReg{"GuiModel"};

} // namespace Structure::CoreLayer::Models
