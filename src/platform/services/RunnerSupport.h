#pragma once
// What the runners that show the game (the desktop window, the browser page) share: the services
// they lend the engine for a run, the frame-time display, and the signal of the player leaving.

#include "engine/Fwd.h"
#include "engine/Services.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace platform::services {

class ToastOverlay;

/// Lends the engine a toast overlay and the platform's clipboard and web links for a run, and
/// gives back what the engine had (and clears its render hook) however the run leaves.
class LentServices {
public:
    LentServices(engine::Engine& engine, std::shared_ptr<engine::IClipboard> clipboard,
                 std::shared_ptr<engine::IWebLinkOpener> webLinks);
    ~LentServices();
    LentServices(const LentServices&) = delete;
    LentServices& operator=(const LentServices&) = delete;

    [[nodiscard]] ToastOverlay& toast() const { return *toast_; }

private:
    engine::Engine& engine_;
    engine::Services previous_;
    std::shared_ptr<ToastOverlay> toast_;
};

/// Smoothed frame time for the corner display.
struct FrameMeter {
    double average = 1.0 / 60;
    void add(double seconds) { average += (seconds - average) * 0.05; }
    [[nodiscard]] std::string text() const;
};

/// Where a pointer that left the window or the canvas is said to be: over no widget, so nothing
/// stays hovered, and a press ending there ends without a click.
inline constexpr glm::vec2 kPointerNowhere{-1e6f, -1e6f};

/// The pseudo-key content maps to the visible pause button (Button.keys).
inline constexpr const char* kFocusLostKey = "FocusLost";

/// The window or the page lost the player (another window, another tab, the phone's home
/// screen): the engine's focus-lost signal, then "FocusLost" pressed and let go, so the game
/// pauses as a phone game does when it goes to the background.
void sendFocusLost(engine::Engine& engine);

} // namespace platform::services
