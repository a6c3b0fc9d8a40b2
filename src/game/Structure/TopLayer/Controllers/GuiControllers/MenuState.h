#pragma once
// The menu panel; closing it re-enters the very state that was left.

#include "Structure/TopLayer/Controllers/GuiControllers/ScreenState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

class MenuState : public ScreenState {
public:
    MenuState() : ScreenState(false) {}

    void closeMenuClicked();

protected:
    void enter() override;
    void leave() override;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
