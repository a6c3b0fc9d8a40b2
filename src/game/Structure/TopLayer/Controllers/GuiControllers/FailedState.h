#pragma once
// The failed-level panel with the revive buttons the revive controller chose.

#include "Structure/TopLayer/Controllers/GuiControllers/ScreenState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

class FailedState : public ScreenState {
public:
    FailedState() : ScreenState(false) {}

    void menuBtnClicked();

protected:
    void enter() override;
    void leave() override;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
