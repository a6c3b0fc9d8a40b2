#pragma once
// The level-completed panel while the finish controller counts up the rewards.

#include "Structure/TopLayer/Controllers/GuiControllers/ScreenState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

class FinishedState : public ScreenState {
public:
    FinishedState() : ScreenState(false) {}

    void menuBtnClicked();

protected:
    void enter() override;
    void leave() override;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
