#pragma once
// The gift display: the circular gift bar, the vibrating gift image and the gift in use.

namespace Structure::CoreLayer::Models {
class GuiModel;
}
namespace Structure::CoreLayer::Interfaces::Objects {
class ICarGift;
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
    /// The car gift now working on the car, shown with its icon and the time it has left until
    /// it ends (nullptr: none).
    virtual void ShowActiveGift(Objects::ICarGift* gift) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers
