#include "Structure/TopLayer/Controllers/GuiControllers/MenuState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

void MenuState::enter() {
    _context->HideControlls({GuiControlls::LevelCompletedPanel, GuiControlls::FaileLevelPanel,
                             GuiControlls::StartBtn, GuiControlls::ResumeBtn, GuiControlls::MenuBtn,
                             GuiControlls::PauseBtn, GuiControlls::TurnLeftBtn, GuiControlls::TurnRightBtn,
                             GuiControlls::GiftImage, GuiControlls::GiftProgressBar});
    _context->ShowControlls({GuiControlls::MenuPanel});
    _context->AddCloseMenuBtnAction({this, &MenuState::closeMenuClicked});
}

void MenuState::leave() {
    _context->RemoveCloseMenuBtnAction({this, &MenuState::closeMenuClicked});
}

// Back to the state object that was left: its FinishState cleared its started flag, so its whole
// entry runs again (controls and button lists).
void MenuState::closeMenuClicked() {
    const auto self = keepAlive();
    if (auto previous = _context->GetPreviousState()) _context->SetState(std::move(previous));
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
