#pragma once
// The loading screen shown before the start screen after a next-level reload.

#include "engine/Callback.h"

namespace Structure::CoreLayer::Models {
class GuiModel;
}

namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers {

class IGuiMainController;

class IGuiLoadingController {
public:
    virtual ~IGuiLoadingController() = default;

    virtual void GuiModel(Models::GuiModel* value) = 0;
    virtual void GuiMainController(IGuiMainController* value) = 0;
    /// Called once the bar is full.
    virtual void AddAfterLoadingController(const engine::Action& action) = 0;
    virtual void StartLoading() = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers
