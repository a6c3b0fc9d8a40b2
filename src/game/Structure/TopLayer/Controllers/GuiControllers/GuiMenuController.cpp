/*
 * Registers the menu panel's handlers by name and defines the two that do more than raise a list:
 * exit, which depends on the platform, and closing the share and review panel, which throws.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/GuiMenuController.h"

#include "Structure/CoreLayer/Interfaces/NotImplementedError.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

// GuiMainController::onCreate hides the exit button only if the model refers to it, so this check
// also covers a press from a button that stayed visible. The warning leaves a trace of it, and no
// exit handler runs.
void GuiMenuController::ExitEvent() {
    if (!services().canQuit) {
        engine::log().warn("exit pressed where the game may not quit; nothing happens");
        return;
    }
    _exitAction.raise();
}

void GuiMenuController::CloseShareReviewEvent() {
    throw CoreLayer::Interfaces::NotImplementedError();
}

void registerGuiMenuController(engine::ComponentRegistry& types) {
    types.add<GuiMenuController>("GuiMenuController",
                                 {{"CloseMenuEvent", &GuiMenuController::CloseMenuEvent},
                                  {"AudioBtnEvent", &GuiMenuController::AudioBtnEvent},
                                  {"RestartBtnEvent", &GuiMenuController::RestartBtnEvent},
                                  {"ShareEvent", &GuiMenuController::ShareEvent},
                                  {"ReviewEvent", &GuiMenuController::ReviewEvent},
                                  {"ShoppingBtnAction", &GuiMenuController::ShoppingBtnAction},
                                  {"ExitEvent", &GuiMenuController::ExitEvent},
                                  {"CloseShareReviewEvent", &GuiMenuController::CloseShareReviewEvent}});
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
