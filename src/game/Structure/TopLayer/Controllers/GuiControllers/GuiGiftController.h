#pragma once
// The gift display of the driving screen: a circular bar that fills as coins come in, and a gift
// image that blinks while a road gift waits, and the car gift in use: its icon (the child of
// ActiveGiftIcons named after the gift's component type) inside a ring that shrinks with the
// time the gift has left. All of them show only while driving.

#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiGiftController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiMainController.h"
#include "Structure/CoreLayer/Interfaces/Objects/ICarGift.h"
#include "Structure/CoreLayer/Models/GuiModel.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <mutex>
#include <string>

namespace engine {
class CircularProgressBar;
}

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

    void ShowActiveGift(CoreLayer::Interfaces::Objects::ICarGift* gift) override;

    /// The bar shows exactly while driving with a value above 0 and not hidden.
    void onFixedUpdate() override;
    /// The gift in use is shown every frame, so it hides as soon as the run pauses.
    void onUpdate() override;
    void describe(engine::FieldVisitor& v) override;

    // Set in the editor: the ring of the gift in use and the parent of its icons.
    engine::Ref<engine::CircularProgressBar> ActiveGiftRing;
    engine::Ref<engine::GameObject> ActiveGiftIcons;

    /// The component type of the gift shown ("" when none).
    [[nodiscard]] const std::string& ActiveGiftKind() const { return _activeGiftKind; }

private:
    [[nodiscard]] bool isPlaying() const;
    engine::Routine giftImageVibrateRoutine();

    IGuiMainController* _guiController = nullptr;
    engine::Ref<CoreLayer::Models::GuiModel> _guiModel;
    bool _progressBarHideFlag = false;
    bool _giftImageHideFlag = false;
    engine::Ref<CoreLayer::Interfaces::Objects::ICarGift> _activeGift;
    std::string _activeGiftKind;

    std::mutex _lock; // held by SetProgressBarValue only; one thread, never contended
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
