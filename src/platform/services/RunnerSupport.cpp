/*
 * Holds the runners' shared pieces: services swapped in for a run and put back afterwards, the
 * frame-time text, and the focus-lost signal, which is raised before its key press is queued.
 */
#include "platform/services/RunnerSupport.h"

#include "engine/Engine.h"
#include "platform/services/ToastOverlay.h"

#include <fmt/format.h>

namespace platform::services {

LentServices::LentServices(engine::Engine& engine, std::shared_ptr<engine::IClipboard> clipboard,
                           std::shared_ptr<engine::IWebLinkOpener> webLinks)
    : engine_(engine), previous_(engine.services()), toast_(std::make_shared<ToastOverlay>()) {
    // previous_ copied the engine's services in the initialiser list, before these lines replace
    // three of them.
    engine.services().toast = toast_;
    engine.services().clipboard = std::move(clipboard);
    engine.services().webLinks = std::move(webLinks);
}

LentServices::~LentServices() {
    engine_.renderHook = nullptr;
    engine_.services().toast = previous_.toast;
    engine_.services().clipboard = previous_.clipboard;
    engine_.services().webLinks = previous_.webLinks;
}

std::string FrameMeter::text() const {
    // An average of 1/60 reads "16.7 ms  60 fps"; a zero average shows 0 fps instead of dividing
    // by zero.
    return fmt::format("{:.1f} ms  {:.0f} fps", average * 1000, average > 0 ? 1 / average : 0.0);
}

void sendFocusLost(engine::Engine& engine) {
    engine.focusLost.raise();
    engine.queueInput(engine::InputEvent{engine::InputKind::KeyDown, {0, 0}, kFocusLostKey});
    engine.queueInput(engine::InputEvent{engine::InputKind::KeyUp, {0, 0}, kFocusLostKey});
}

} // namespace platform::services
