/*
 * Puts the level-completed panel on screen and handles the menu button between enter and leave; a
 * press switches the context to MenuState.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/FinishedState.h"

#include "Structure/TopLayer/Controllers/GuiControllers/MenuState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

void FinishedState::enter() {
    _context->HideControlls({GuiControlls::FaileLevelPanel, GuiControlls::StartBtn, GuiControlls::PauseBtn,
                             GuiControlls::TurnLeftBtn, GuiControlls::TurnRightBtn, GuiControlls::MenuPanel,
                             GuiControlls::ResumeBtn, GuiControlls::GiftImage,
                             GuiControlls::GiftProgressBar});
    // The menu button is shown here explicitly, so it does not depend on what the previous state
    // left visible.
    _context->ShowControlls({GuiControlls::LevelCompletedPanel, GuiControlls::MenuBtn});
    _context->AddMenuBtnAction({this, &FinishedState::menuBtnClicked});
}

void FinishedState::leave() {
    _context->RemoveMenuBtnAction({this, &FinishedState::menuBtnClicked});
}

void FinishedState::menuBtnClicked() {
    // Keeps this object alive through SetState, which replaces it in the middle of the call.
    const auto self = keepAlive();
    _context->SetState(newState<MenuState>());
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
