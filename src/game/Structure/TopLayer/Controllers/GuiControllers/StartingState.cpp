/*
 * Drives the start screen: entering subscribes the two button handlers and sets which controls are
 * visible, leaving unsubscribes them, and a click hands the context a new state.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/StartingState.h"

#include "Structure/TopLayer/Controllers/GuiControllers/MenuState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/PlayingState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

void StartingState::enter() {
    _context->AddStartBtnAction({this, &StartingState::startBtnClick});
    _context->AddMenuBtnAction({this, &StartingState::menuBtnClick});
    _context->HideControlls({GuiControlls::LevelCompletedPanel, GuiControlls::FaileLevelPanel,
                             GuiControlls::MenuPanel, GuiControlls::PauseBtn, GuiControlls::ResumeBtn,
                             GuiControlls::TurnLeftBtn, GuiControlls::TurnRightBtn, GuiControlls::GiftImage,
                             GuiControlls::GiftProgressBar, GuiControlls::LoadingPanel});
    _context->ShowControlls({GuiControlls::StartBtn, GuiControlls::MenuBtn});
}

void StartingState::leave() {
    // Names the same object and method as in enter(). The two lists must stay in step, or a
    // handler would stay subscribed after the state is left.
    _context->RemoveStartBtnAction({this, &StartingState::startBtnClick});
    _context->RemoveMenuBtnAction({this, &StartingState::menuBtnClick});
}

void StartingState::startBtnClick() {
    // Held until the handler returns, because SetState replaces this state while its own method is
    // still running.
    const auto self = keepAlive();
    _context->SetState(newState<PlayingState>());
}

void StartingState::menuBtnClick() {
    const auto self = keepAlive();
    _context->SetState(newState<MenuState>());
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
