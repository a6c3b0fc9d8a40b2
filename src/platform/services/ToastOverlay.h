#pragma once
// The toast off the phone: a short message shown at the bottom of the screen for a while.
//
// Toasts queue as a phone's do: each shows for its own time, then the next. Time is real time
// fed by the frame loop, so a toast still fades while the game is paused. The desktop renderer
// draws what visible() returns; headless runs only log.

#include "engine/Services.h"
#include "engine/Widgets.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace platform::services {

class ToastOverlay : public engine::IToastService {
public:
    static constexpr double kDefaultSeconds = 2.0;
    static constexpr double kFadeSeconds = 0.25;
    static constexpr std::size_t kMaxQueued = 4;

    /// Queues a message; seconds <= 0 means the default two seconds. When too many wait, the
    /// oldest waiting one is dropped so that a burst cannot keep the screen busy for long. A
    /// message equal to one showing or waiting is not queued again.
    void show(const std::string& message, double seconds) override;
    /// Moves the toasts on by real time.
    void advance(double realSeconds);

    struct Visible {
        std::string message;
        float opacity; // 0..1, fading in and out
    };
    [[nodiscard]] std::optional<Visible> visible() const;
    [[nodiscard]] std::size_t queued() const { return queue_.size(); }

private:
    struct Entry {
        std::string message;
        double seconds;
        double shown = 0;
    };
    std::deque<Entry> queue_;
};

/// Where an overlay box (the toast, the control hint) of `size` window pixels may sit so that it
/// covers no button on screen: centred across the window, its top as near to `preferredTop` as a
/// clear place allows, within [`highest`, `lowest` - size.y] (`lowest` is the top of the banner
/// strip), kept `margin` clear of every visible button of a screen canvas and of the boxes in
/// `taken` (an overlay placed before). With no clear place it keeps the preferred one.
[[nodiscard]] engine::Rect clearSpot(const engine::UiSystem& ui, glm::vec2 size, float preferredTop,
                                     float highest, float lowest, float margin,
                                     const std::vector<engine::Rect>& taken = {});

} // namespace platform::services
