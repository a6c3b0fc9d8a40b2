/*
 * Clears the screen down to the loading view, starts the loading and moves to the start screen
 * when it reports completion.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/InitialState.h"

#include "Structure/TopLayer/Controllers/GuiControllers/StartingState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

void InitialState::enter() {
    _context->HideControlls({GuiControlls::LevelCompletedPanel, GuiControlls::FaileLevelPanel,
                             GuiControlls::MenuPanel, GuiControlls::PauseBtn, GuiControlls::ResumeBtn,
                             GuiControlls::TurnLeftBtn, GuiControlls::TurnRightBtn, GuiControlls::GiftImage,
                             GuiControlls::GiftProgressBar});
    auto* loading = _context->GuiLoadingController();
    // Subscribed before StartLoading, so the completion cannot be raised before this state
    // listens.
    loading->AddAfterLoadingController({this, &InitialState::afterLopadingAction});
    loading->StartLoading();
}

// The after-loading callback stays in the loading list: the list is raised once per scene.
void InitialState::leave() {}

void InitialState::afterLopadingAction() {
    // Holds this state for the rest of the call, because SetState replaces it as the current one
    // while its method is still running.
    const auto self = keepAlive();
    IGuiMainController* context = _context;
    context->SetState(newState<StartingState>());
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
