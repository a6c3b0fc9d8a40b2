#pragma once
// Driving: steering, pause and menu buttons.

#include "Structure/TopLayer/Controllers/GuiControllers/ScreenState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

class PlayingState : public ScreenState {
public:
    PlayingState() : ScreenState(true) {}

    void pauseBtnClicked();
    /// Passes through a pause state, so closing the menu comes back paused.
    void menuBtnClicked();

protected:
    void enter() override;
    void leave() override;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
