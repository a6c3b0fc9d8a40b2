/*
 * Keeps the driving screen's gift widgets in step with the run: the coin bar, the blinking gift
 * image and the ring and icon of the gift in use. Callers set values and hide flags, and the fixed
 * update, the frame update and the blink routine turn them into visibility, asking isPlaying each
 * time. A hide flag therefore takes effect at the next of these passes rather than in the call
 * that sets it.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/GuiGiftController.h"

#include "Structure/TopLayer/Controllers/GuiControllers/PlayingState.h"

#include "Structure/CoreLayer/Interfaces/Objects/IGiftProgress.h"

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Widgets.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

// Decides by the type of the current state object; a missing controller or a null state counts as
// not driving.
bool GuiGiftController::isPlaying() const {
    if (_guiController == nullptr) return false;
    const auto state = _guiController->GetState();
    return dynamic_cast<const PlayingState*>(state.get()) != nullptr;
}

void GuiGiftController::onFixedUpdate() {
    if (!_guiModel) return;
    if (engine::CircularProgressBar* bar = _guiModel->GiftProgressBar.get())
        bar->gameObject().setActive(!_progressBarHideFlag && bar->value() > 0 && isPlaying());
    // This pass only ever hides the image; showing it is left to the blink routine.
    if (_giftImageHideFlag)
        if (engine::Image* image = _guiModel->GiftImage.get()) image->gameObject().setActive(false);
}

void GuiGiftController::SetProgressBarValue(float value) {
    const std::scoped_lock hold(_lock); // SetProgressBarValue is named as locked
    engine::CircularProgressBar* bar = _guiModel ? _guiModel->GiftProgressBar.get() : nullptr;
    if (bar == nullptr) return;
    if (isPlaying() && !bar->gameObject().activeSelf() && !_progressBarHideFlag)
        bar->gameObject().setActive(true);
    // Must run before setValue, as it compares with the old value. A rise from 30 to 42.7 sets the
    // threshold to 39; a fall leaves it alone.
    if (value > bar->value()) bar->alertThreshold = static_cast<int>(value) - 3;
    bar->setValue(value);
}

void GuiGiftController::StartVibratingGiftImage() {
    // Cleared before the routine starts, since the routine ends at its first check if the flag is
    // still set.
    _giftImageHideFlag = false;
    startRoutine(giftImageVibrateRoutine());
}

engine::Routine GuiGiftController::giftImageVibrateRoutine() {
    bool show = true;
    for (;;) {
        if (_giftImageHideFlag) co_return;
        if (_guiModel && _guiModel->GiftImage)
            _guiModel->GiftImage->gameObject().setActive(show && isPlaying());
        // Flips even while the run is not playing, so the half-second rhythm goes on and only the
        // visibility is held back.
        show = !show;
        co_await engine::WaitForSeconds{0.5};
    }
}

void GuiGiftController::describe(engine::FieldVisitor& v) {
    v.field("ActiveGiftRing", ActiveGiftRing);
    v.field("ActiveGiftIcons", ActiveGiftIcons);
}

void GuiGiftController::ShowActiveGift(CoreLayer::Interfaces::Objects::ICarGift* gift) {
    _activeGift.reset(gift);
    const auto* component = dynamic_cast<const engine::Component*>(gift);
    // A null gift, or one that is not a component, gives an empty kind.
    _activeGiftKind = component != nullptr ? component->typeName() : std::string();
    if (engine::GameObject* icons = ActiveGiftIcons.get())
        for (engine::GameObject* icon : icons->children()) {
            const bool shown = icon->name() == _activeGiftKind;
            icon->setActive(shown);
            // The ring takes the colour of the gift's icon.
            if (shown)
                if (auto* glyph = icon->getComponentInChildren<engine::Text>(true); glyph && ActiveGiftRing)
                    ActiveGiftRing->fillColor = glyph->color;
        }
    // Sets the ring at once instead of leaving the previous gift's state until the next frame.
    onUpdate();
}

void GuiGiftController::onUpdate() {
    engine::CircularProgressBar* ring = ActiveGiftRing.get();
    if (ring == nullptr) return;
    auto* gift = _activeGift.get();
    // A gift without IGiftProgress counts as working until its object is being destroyed, and its
    // ring stays full at 100; otherwise a share of 0.25 shows as 25.
    const auto* progress = dynamic_cast<const CoreLayer::Interfaces::Objects::IGiftProgress*>(gift);
    // A gift that has raised its finished callbacks is done, even while its object lingers.
    const bool working = gift != nullptr && !gift->GetGameObject()->pendingDestroy() &&
                         (progress == nullptr || progress->RemainingShare() > 0);
    if (!working && !_activeGiftKind.empty()) {
        _activeGift.reset();
        _activeGiftKind.clear();
    }
    ring->gameObject().setActive(working && isPlaying());
    if (working) ring->setValue(progress != nullptr ? progress->RemainingShare() * 100 : 100);
}

void registerGuiGiftController(engine::ComponentRegistry& types) {
    types.add<GuiGiftController>("GuiGiftController");
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
