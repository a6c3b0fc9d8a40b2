/*
 * Shows the failed panel in place of the other controls and listens to the menu button only while
 * this state is active, a press leading on to MenuState.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/FailedState.h"

#include "Structure/TopLayer/Controllers/GuiControllers/MenuState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

// The menu button keeps what the playing state left (visible).
void FailedState::enter() {
    _context->HideControlls({GuiControlls::LevelCompletedPanel, GuiControlls::StartBtn,
                             GuiControlls::PauseBtn, GuiControlls::TurnLeftBtn, GuiControlls::TurnRightBtn,
                             GuiControlls::MenuPanel, GuiControlls::ResumeBtn, GuiControlls::GiftImage,
                             GuiControlls::GiftProgressBar});
    _context->ShowControlls({GuiControlls::FaileLevelPanel});
    _context->AddMenuBtnAction({this, &FailedState::menuBtnClicked});
}

void FailedState::leave() {
    // Names the same object and method as enter, so the button stops calling a state that has been
    // left.
    _context->RemoveMenuBtnAction({this, &FailedState::menuBtnClicked});
}

void FailedState::menuBtnClicked() {
    // Held until the method returns, because SetState replaces this state while its own code is
    // still running.
    const auto self = keepAlive();
    _context->SetState(newState<MenuState>());
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
