/*
 * Messages wait in a queue whose front is on screen: show() appends, advance() spends time on the
 * front, and visible() derives its opacity from that.
 */
#include "platform/services/ToastOverlay.h"

#include "engine/Log.h"

#include <algorithm>

namespace platform::services {

void ToastOverlay::show(const std::string& message, double seconds) {
    engine::log().info("toast: {}", message);
    // The front is already showing, so the one behind it goes; this needs kMaxQueued of at least
    // 2.
    if (queue_.size() >= kMaxQueued) queue_.erase(queue_.begin() + 1);
    queue_.push_back({message, seconds > 0 ? seconds : kDefaultSeconds});
}

void ToastOverlay::advance(double realSeconds) {
    double left = std::max(realSeconds, 0.0);
    while (!queue_.empty() && left > 0) {
        Entry& e = queue_.front();
        // Unused time carries over: 3 s ends one 2 s toast and gives the next 1 s.
        const double step = std::min(left, e.seconds - e.shown);
        e.shown += step;
        left -= step;
        if (e.shown >= e.seconds) queue_.pop_front();
    }
}

std::optional<ToastOverlay::Visible> ToastOverlay::visible() const {
    if (queue_.empty()) return std::nullopt;
    const Entry& e = queue_.front();
    // A 0.3 s toast fades for 0.15 s each way, so it still reaches full opacity.
    const double fade = std::min(kFadeSeconds, e.seconds / 2);
    double opacity = 1;
    if (fade > 0) opacity = std::clamp(std::min(e.shown, e.seconds - e.shown) / fade, 0.0, 1.0);
    return Visible{e.message, float(opacity)};
}

} // namespace platform::services
