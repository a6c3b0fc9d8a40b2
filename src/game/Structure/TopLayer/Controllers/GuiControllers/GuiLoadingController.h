#pragma once
// Fills the loading bar over a fixed time (in real time: the run is paused meanwhile), then raises
// the after-loading list. The routine runs on the game controller's scene object.
//
// A full-screen ad covering the game (the interstitial asked for as the level loads) holds the
// bar where it is: its steps go on waiting but add nothing until the ad closes, so the player sees
// the loading screen run its whole course after the ad instead of missing it beneath.

#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiLoadingController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiMainController.h"
#include "Structure/CoreLayer/Models/GuiModel.h"

#include "engine/Callback.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

class GuiLoadingController
    : public engine::Component,
      public CoreLayer::Interfaces::Controllers::GuiControllers::IGuiLoadingController {
public:
    using IGuiMainController = CoreLayer::Interfaces::Controllers::GuiControllers::IGuiMainController;

    void GuiModel(CoreLayer::Models::GuiModel* value) override { _guiModel.reset(value); }
    void GuiMainController(IGuiMainController* value) override { _guiMainController = value; }
    void AddAfterLoadingController(const engine::Action& action) override { _afterLoadingAction.add(action); }
    /// Starts filling; when the bar is already full the after-loading list is raised at once.
    void StartLoading() override;

    [[nodiscard]] float LoadingValue() const { return _loadingValue; }

private:
    /// Whether the advertising service covers the screen with a full-screen placement now.
    [[nodiscard]] bool coveredByAd();
    engine::Routine loadingCouroutine(engine::Ref<GuiLoadingController> self);

    engine::Ref<CoreLayer::Models::GuiModel> _guiModel;
    IGuiMainController* _guiMainController = nullptr;
    engine::ActionList _afterLoadingAction;
    float _loadingValue = 0;
    float _loadingTime = 2;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
