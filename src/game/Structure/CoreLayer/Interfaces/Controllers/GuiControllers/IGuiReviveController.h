/*
 * Offers a restart and three ways to revive, by coins, free or by ad, each with its own Add and
 * Remove pair for callbacks. Two setters hand the implementer the main controller and the GuiModel
 * it works with.
 */
#pragma once
// The revive screen shown when the player's car is destroyed.

#include "engine/Callback.h"

namespace Structure::CoreLayer::Models {
class GuiModel;
}

namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers {

// A forward declaration is enough for the pointer below, and IGuiMainController.h includes this
// header, so including it here would be circular.
class IGuiMainController;

class IGuiReviveController {
public:
    virtual ~IGuiReviveController() = default;

    virtual void GuiMainController(IGuiMainController* value) = 0;
    virtual void GuiModel(Models::GuiModel* value) = 0;
    virtual void AddRestartBtnAction(const engine::Action& action) = 0;
    virtual void AddCoinsReviveAction(const engine::Action& action) = 0;
    virtual void AddFreeReviveAction(const engine::Action& action) = 0;
    virtual void AddAdsReviveAction(const engine::Action& action) = 0;
    virtual void RemoveRestartBtnAction(const engine::Action& action) = 0;
    virtual void RemoveCoinsReviveAction(const engine::Action& action) = 0;
    virtual void RemoveFreeReviveAction(const engine::Action& action) = 0;
    virtual void RemoveAdsReviveAction(const engine::Action& action) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers
