#pragma once
// The switchable controls of the in-game GUI. GuiModel::ShowControlls / HideControlls map each
// value onto one of its fields; values outside the list are skipped.

#include <cstdint>

namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers {

enum class GuiControlls : std::int32_t {
    StartBtn = 0,
    ResumeBtn = 1,
    PauseBtn = 2,
    MenuBtn = 3,
    TurnRightBtn = 4,
    TurnLeftBtn = 5,
    MenuPanel = 6,
    DistanceText = 7,
    FaileLevelPanel = 8,
    WonRewaedGiftPanel = 9,
    WonRewardCoinsText = 10,
    AdRewardGiftPanel = 11,
    AdRewardCoinsText = 12,
    FreeRewardGiftPanel = 13,
    FreeRewardCoinsText = 14,
    AdRewardBtn = 15,
    LevelCompletedPanel = 16,
    GiftProgressBar = 17,
    GiftImage = 18,
    CoinsReviveBtn = 19,
    AdsReviveBtn = 20,
    FreeReviveBtn = 21,
    RestartBtnGameFailed = 22,
    NextLevelBtn = 23,
    LoadingPanel = 24,
};

/// For the development log.
constexpr std::int32_t format_as(GuiControlls c) {
    return static_cast<std::int32_t>(c);
}

} // namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers
