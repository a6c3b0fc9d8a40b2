/*
 * Lets other code hook into the menu's buttons through an abstract interface. Each button has an
 * Add and Remove pair taking a parameterless engine::Action, so a subscriber can take out later
 * what it put in. No GuiModel or main controller is passed in here, so button callbacks are all
 * that crosses this interface.
 */
#pragma once
// The in-game menu panel and its buttons.

#include "engine/Callback.h"

namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers {

class IGuiMenuController {
public:
    virtual ~IGuiMenuController() = default;

    virtual void AddCloseMenuBtnAction(const engine::Action& action) = 0;
    virtual void RemoveCloseMenuBtnAction(const engine::Action& action) = 0;
    virtual void AddShoppingBtnAction(const engine::Action& action) = 0;
    virtual void RemoveShoppingBtnAction(const engine::Action& action) = 0;
    virtual void AddRestartBtnAction(const engine::Action& action) = 0;
    virtual void RemoveRestartBtnAction(const engine::Action& action) = 0;
    virtual void AddShareBtnAction(const engine::Action& action) = 0;
    virtual void RemoveShareBtnAction(const engine::Action& action) = 0;
    virtual void AddReviewBtnAction(const engine::Action& action) = 0;
    virtual void RemoveReviewBtnAction(const engine::Action& action) = 0;
    virtual void AddAudioBtnAction(const engine::Action& action) = 0;
    // The lower-case b in btn is part of the name, as in IGuiMainController; an override or call
    // spelled RemoveAudioBtnAction does not match it.
    virtual void RemoveAudiobtnAction(const engine::Action& action) = 0;
    virtual void AddExitBtnAction(const engine::Action& action) = 0;
    virtual void RemoveExitBtnAction(const engine::Action& action) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers
