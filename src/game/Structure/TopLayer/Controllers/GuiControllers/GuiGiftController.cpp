#include "Structure/TopLayer/Controllers/GuiControllers/GuiGiftController.h"

#include "Structure/TopLayer/Controllers/GuiControllers/PlayingState.h"

#include "engine/Registry.h"
#include "engine/Widgets.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

bool GuiGiftController::isPlaying() const {
    if (_guiController == nullptr) return false;
    const auto state = _guiController->GetState();
    return dynamic_cast<const PlayingState*>(state.get()) != nullptr;
}

void GuiGiftController::onFixedUpdate() {
    if (!_guiModel) return;
    if (engine::CircularProgressBar* bar = _guiModel->GiftProgressBar.get())
        bar->gameObject().setActive(!_progressBarHideFlag && bar->value() > 0 && isPlaying());
    if (_giftImageHideFlag)
        if (engine::Image* image = _guiModel->GiftImage.get()) image->gameObject().setActive(false);
}

void GuiGiftController::SetProgressBarValue(float value) {
    const std::lock_guard<std::mutex> hold(_lock.mutex);
    engine::CircularProgressBar* bar = _guiModel ? _guiModel->GiftProgressBar.get() : nullptr;
    if (bar == nullptr) return;
    if (isPlaying() && !bar->gameObject().activeSelf() && !_progressBarHideFlag)
        bar->gameObject().setActive(true);
    if (value > bar->value()) bar->alertThreshold = static_cast<int>(value) - 3;
    bar->setValue(value);
}

void GuiGiftController::StartVibratingGiftImage() {
    _giftImageHideFlag = false;
    startRoutine(giftImageVibrateRoutine());
}

engine::Routine GuiGiftController::giftImageVibrateRoutine() {
    bool show = true;
    for (;;) {
        if (_giftImageHideFlag) co_return;
        if (_guiModel && _guiModel->GiftImage)
            _guiModel->GiftImage->gameObject().setActive(show && isPlaying());
        show = !show;
        co_await engine::WaitForSeconds{0.5};
    }
}

static const engine::ComponentRegistration<GuiGiftController> kReg{"GuiGiftController"};

} // namespace Structure::TopLayer::Controllers::GuiControllers
