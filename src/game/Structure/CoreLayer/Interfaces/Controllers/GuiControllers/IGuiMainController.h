#pragma once
// The in-game GUI as the rest of the game sees it: one callback list per button, the screen
// state machine and the switchable controls. All callbacks are parameterless.
//
// States are plain objects shared between the controller (current and previous state) and
// whoever re-enters them, hence shared ownership.

#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/GuiControlls.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiFinishController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiGiftController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiLoadingController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiReviveController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IState.h"

#include "engine/Callback.h"

#include <memory>
#include <vector>

namespace Structure::CoreLayer::Interfaces::Controllers {
class IGameController;
}

namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers {

class IGuiMainController {
public:
    virtual ~IGuiMainController() = default;

    /// Writing it also subscribes the GUI to the game controller.
    [[nodiscard]] virtual IGameController* GameFactory() const = 0;
    virtual void GameFactory(IGameController* value) = 0;

    virtual void AddStartBtnAction(const engine::Action& action) = 0;
    virtual void RemoveStartBtnAction(const engine::Action& action) = 0;
    virtual void AddPauseBtnAction(const engine::Action& action) = 0;
    virtual void RemovePauseBtnAction(const engine::Action& action) = 0;
    virtual void AddResumeBtnAction(const engine::Action& action) = 0;
    virtual void RemoveResumeBtnAction(const engine::Action& action) = 0;
    virtual void AddRestartBtnAction(const engine::Action& action) = 0;
    virtual void RemoveRestartBtnAction(const engine::Action& action) = 0;
    virtual void AddMenuRestartBtnAction(const engine::Action& action) = 0;
    virtual void RemoveMenuRestartBtnAction(const engine::Action& action) = 0;
    virtual void AddMenuShareBtnAction(const engine::Action& action) = 0;
    virtual void RemoveMenuShareBtnAction(const engine::Action& action) = 0;
    virtual void AddMenuReviewBtnAction(const engine::Action& action) = 0;
    virtual void RemoveMenuReviewBtnAction(const engine::Action& action) = 0;
    virtual void AddFreeReviveBtnAction(const engine::Action& action) = 0;
    virtual void RemoveFreeReviveBtnAction(const engine::Action& action) = 0;
    virtual void AddAdReviveBtnAction(const engine::Action& action) = 0;
    virtual void RemoveAdReviveBtnAction(const engine::Action& action) = 0;
    virtual void AddCoinReviveBtnAction(const engine::Action& action) = 0;
    virtual void RemoveCoinReviveBtnAction(const engine::Action& action) = 0;
    virtual void AddNextLevelBtnAction(const engine::Action& action) = 0;
    virtual void RemoveNextLevelBtnAction(const engine::Action& action) = 0;
    virtual void AddMenuBtnAction(const engine::Action& action) = 0;
    virtual void RemoveMenuBtnAction(const engine::Action& action) = 0;
    virtual void AddCloseMenuBtnAction(const engine::Action& action) = 0;
    virtual void RemoveCloseMenuBtnAction(const engine::Action& action) = 0;
    virtual void AddShoppingBtnAction(const engine::Action& action) = 0;
    virtual void RemoveShoppingbtnAction(const engine::Action& action) = 0;
    virtual void AddAudioBtnAction(const engine::Action& action) = 0;
    virtual void RemoveAudiobtnAction(const engine::Action& action) = 0;
    /// The menu's Exit button (offered only where the game may quit).
    virtual void AddMenuExitBtnAction(const engine::Action& action) = 0;
    virtual void RemoveMenuExitBtnAction(const engine::Action& action) = 0;

    /// Leaves the current state (which becomes the previous one) and enters `state`.
    virtual void SetState(std::shared_ptr<IState> state) = 0;
    [[nodiscard]] virtual std::shared_ptr<IState> GetState() const = 0;

    [[nodiscard]] virtual IGuiGiftController* GuiGiftController() const = 0;
    [[nodiscard]] virtual IGuiReviveController* GuiReviveController() const = 0;
    [[nodiscard]] virtual IGuiFinishController* GuiFinishController() const = 0;
    [[nodiscard]] virtual IGuiLoadingController* GuiLoadingController() const = 0;

    /// The state that was current before the current one.
    [[nodiscard]] virtual std::shared_ptr<IState> GetPreviousState() const = 0;

    /// Forward to the GUI's GuiModel.
    virtual void ShowControlls(const std::vector<GuiControlls>& controlls) = 0;
    virtual void HideControlls(const std::vector<GuiControlls>& controlls) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers
