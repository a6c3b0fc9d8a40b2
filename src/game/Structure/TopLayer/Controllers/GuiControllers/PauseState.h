/*
 * Declares the paused screen's state, whose click handlers are subscribed on entry and removed on
 * leaving, so they act only while it is current.
 */
#pragma once
// Paused: resume and menu buttons.

#include "Structure/TopLayer/Controllers/GuiControllers/ScreenState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

class PauseState : public ScreenState {
public:
    PauseState() : ScreenState(false) {}

    void resumeBtnClicked();
    void menuBtnClicked();

protected:
    void enter() override;
    void leave() override;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
