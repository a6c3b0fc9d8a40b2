#pragma once
// The loading screen after a next-level reload: the bar fills, then the start screen follows.

#include "Structure/TopLayer/Controllers/GuiControllers/ScreenState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

class InitialState : public ScreenState {
public:
    InitialState() : ScreenState(true) {}

    /// Loading is done: on to the start screen.
    void afterLopadingAction();

protected:
    void enter() override;
    void leave() override;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
