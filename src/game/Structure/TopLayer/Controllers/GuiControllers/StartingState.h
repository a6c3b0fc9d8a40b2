#pragma once
// The start screen: start and menu buttons over the paused road.

#include "Structure/TopLayer/Controllers/GuiControllers/ScreenState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

class StartingState : public ScreenState {
public:
    StartingState() : ScreenState(true) {}

    void startBtnClick();
    void menuBtnClick();

protected:
    void enter() override;
    void leave() override;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
