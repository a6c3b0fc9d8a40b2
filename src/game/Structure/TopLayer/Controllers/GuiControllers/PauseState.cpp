/*
 * Shows the resume and menu buttons while the run is paused and turns each click into a change of
 * state.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/PauseState.h"

#include "Structure/TopLayer/Controllers/GuiControllers/MenuState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/PlayingState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

void PauseState::enter() {
    _context->HideControlls({GuiControlls::LevelCompletedPanel, GuiControlls::FaileLevelPanel,
                             GuiControlls::StartBtn, GuiControlls::PauseBtn, GuiControlls::TurnLeftBtn,
                             GuiControlls::TurnRightBtn, GuiControlls::MenuPanel, GuiControlls::GiftImage,
                             GuiControlls::GiftProgressBar});
    // Buttons hidden by the state left before are shown again here, since each state sets up its
    // own controls.
    _context->ShowControlls({GuiControlls::ResumeBtn, GuiControlls::MenuBtn});
    _context->AddResumeBtnAction({this, &PauseState::resumeBtnClicked});
    _context->AddMenuBtnAction({this, &PauseState::menuBtnClicked});
}

// Mirrors enter with the same object and method pairs; a callback left behind would still react to
// clicks in later states, and a re-entry would add it twice.
void PauseState::leave() {
    _context->RemoveResumeBtnAction({this, &PauseState::resumeBtnClicked});
    _context->RemoveMenuBtnAction({this, &PauseState::menuBtnClicked});
}

// The playing state is entered (by its context) before this one is left.
void PauseState::resumeBtnClicked() {
    const auto self = keepAlive();
    _context->SetState(newState<PlayingState>());
}

void PauseState::menuBtnClicked() {
    // Closing the menu can re-enter this same object, which then runs enter again.
    const auto self = keepAlive();
    _context->SetState(newState<MenuState>());
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
