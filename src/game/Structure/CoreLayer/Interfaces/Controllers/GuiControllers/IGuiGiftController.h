#pragma once
// The gift display: the circular gift bar and the vibrating gift image.

namespace Structure::CoreLayer::Models {
class GuiModel;
}

namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers {

class IGuiMainController;

class IGuiGiftController {
public:
    virtual ~IGuiGiftController() = default;

    virtual void GuiController(IGuiMainController* value) = 0;
    virtual void GuiModel(Models::GuiModel* value) = 0;
    virtual void SetProgressBarValue(float value) = 0;
    virtual void StartVibratingGiftImage() = 0;
    virtual void StopVibratingGiftImage() = 0;
    virtual void HideProgressBar() = 0;
    virtual void ShowProgressBar() = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers
