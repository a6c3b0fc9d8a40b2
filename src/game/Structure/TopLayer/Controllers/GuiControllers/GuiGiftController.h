#pragma once
// The gift display of the driving screen: a circular bar that fills as coins come in, and a gift
// image that blinks while a road gift waits. Both show only while driving.

#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiGiftController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiMainController.h"
#include "Structure/CoreLayer/Models/GuiModel.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <mutex>

namespace Structure::TopLayer::Controllers::GuiControllers {

class GuiGiftController : public engine::Component,
                          public CoreLayer::Interfaces::Controllers::GuiControllers::IGuiGiftController {
public:
    using IGuiMainController = CoreLayer::Interfaces::Controllers::GuiControllers::IGuiMainController;

    [[nodiscard]] IGuiMainController* GuiController() const { return _guiController; }
    void GuiController(IGuiMainController* value) override { _guiController = value; }
    [[nodiscard]] CoreLayer::Models::GuiModel* GuiModel() const { return _guiModel.get(); }
    void GuiModel(CoreLayer::Models::GuiModel* value) override { _guiModel.reset(value); }

    /// Percent 0..100. Raising the value moves the alert threshold to its whole part minus 3.
    void SetProgressBarValue(float value) override;
    void StartVibratingGiftImage() override;
    /// The blinking ends at its next wake-up; the image stays hidden meanwhile.
    void StopVibratingGiftImage() override { _giftImageHideFlag = true; }
    void HideProgressBar() override { _progressBarHideFlag = true; }
    void ShowProgressBar() override { _progressBarHideFlag = false; }

    /// The bar shows exactly while driving with a value above 0 and not hidden.
    void onFixedUpdate() override;

private:
    [[nodiscard]] bool isPlaying() const;
    engine::Routine giftImageVibrateRoutine();

    IGuiMainController* _guiController = nullptr;
    engine::Ref<CoreLayer::Models::GuiModel> _guiModel;
    bool _progressBarHideFlag = false;
    bool _giftImageHideFlag = false;

    // Never contended (one thread); a copy gets a lock of its own.
    struct Lock {
        std::mutex mutex;
        Lock() = default;
        Lock(const Lock& /*other*/) {}
    };
    Lock _lock;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
