/*
 * Guards a state's entry with a flag, set before enter() runs and cleared before leave(), so a
 * second Start() without FinishState() between them does nothing.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/ScreenState.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

void ScreenState::SetContext(IGuiMainController* context) {
    _context = context;
    if (startsOnContext_) Start();
}

void ScreenState::Start() {
    if (_started) return;
    _started = true;
    enter();
}

void ScreenState::FinishState() {
    _started = false;
    leave();
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
