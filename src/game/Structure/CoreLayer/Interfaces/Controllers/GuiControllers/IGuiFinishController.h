#pragma once
// The level-finish screen that counts up and pays the rewards.

#include "engine/Callback.h"

namespace Structure::CoreLayer::Models {
class GuiModel;
}

namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers {

class IGuiMainController;

class IGuiFinishController {
public:
    virtual ~IGuiFinishController() = default;

    virtual void GuiMainController(IGuiMainController* value) = 0;
    virtual void GuiModel(Models::GuiModel* value) = 0;
    virtual void AddNextLevelBtnAction(const engine::Action& action) = 0;
    virtual void AddDoubleCoinsBtnAction(const engine::Action& action) = 0;
    virtual void RemoveNextLevelBtnAction(const engine::Action& action) = 0;
    virtual void RemoveDoubleCoinsBtnAction(const engine::Action& action) = 0;
    virtual void ShowFinishScenario(bool adsRemoved, int wonGiftValue, int adsOrFreeGiftValue) = 0;
    /// Ends the count-ups at once and pays what is earned and not paid yet (the player leaves the
    /// screen before the count-ups are done).
    virtual void PayEarnedRewards() = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers
