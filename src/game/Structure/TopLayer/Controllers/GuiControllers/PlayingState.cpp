#include "Structure/TopLayer/Controllers/GuiControllers/PlayingState.h"

#include "Structure/TopLayer/Controllers/GuiControllers/MenuState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/PauseState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

// The gift bar and image are left alone: the gift display shows them while driving.
void PlayingState::enter() {
    _context->HideControlls({GuiControlls::LevelCompletedPanel, GuiControlls::FaileLevelPanel,
                             GuiControlls::MenuPanel, GuiControlls::StartBtn, GuiControlls::ResumeBtn});
    _context->ShowControlls({GuiControlls::MenuBtn, GuiControlls::PauseBtn, GuiControlls::TurnLeftBtn,
                             GuiControlls::TurnRightBtn});
    _context->AddMenuBtnAction({this, &PlayingState::menuBtnClicked});
    _context->AddPauseBtnAction({this, &PlayingState::pauseBtnClicked});
}

void PlayingState::leave() {
    _context->RemoveMenuBtnAction({this, &PlayingState::menuBtnClicked});
    _context->RemovePauseBtnAction({this, &PlayingState::pauseBtnClicked});
}

void PlayingState::pauseBtnClicked() {
    const auto self = keepAlive();
    _context->SetState(newState<PauseState>());
}

// The pause state joins the menu list while it is being raised; the list's snapshot keeps its
// callback out of this raise, so the menu opens once.
void PlayingState::menuBtnClicked() {
    const auto self = keepAlive();
    IGuiMainController* context = _context;
    context->SetState(newState<PauseState>());
    context->SetState(newState<MenuState>());
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
