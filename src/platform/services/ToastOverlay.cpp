/*
 * Keeps a queue of toasts whose front is the one on screen, and finds overlay boxes a place clear
 * of the buttons. show() adds at the back, advance() spends real time on the front and drops it
 * when its time is up, and visible() works out the front's opacity from the time it has had.
 */
#include "platform/services/ToastOverlay.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace platform::services {

void ToastOverlay::show(const std::string& message, double seconds) {
    engine::log().info("toast: {}", message);
    // The same words twice in a row tell nothing new (a failure told at once and again when the
    // service reports it).
    for (const Entry& e : queue_)
        if (e.message == message) return;
    // The front is on screen, so the second entry is the oldest still waiting.
    if (queue_.size() >= kMaxQueued) queue_.erase(queue_.begin() + 1);
    queue_.push_back({message, seconds > 0 ? seconds : kDefaultSeconds});
}

void ToastOverlay::advance(double realSeconds) {
    double left = std::max(realSeconds, 0.0);
    // Time left over goes to the next toast: 3 s over two 2 s toasts ends the first and leaves the
    // second at 1 s.
    while (!queue_.empty() && left > 0) {
        Entry& e = queue_.front();
        const double step = std::min(left, e.seconds - e.shown);
        e.shown += step;
        left -= step;
        if (e.shown >= e.seconds) queue_.pop_front();
    }
}

std::optional<ToastOverlay::Visible> ToastOverlay::visible() const {
    if (queue_.empty()) return std::nullopt;
    const Entry& e = queue_.front();
    // A toast shorter than two fades splits its time: one of 0.4 s fades for 0.2 s each way, so at
    // 0.1 s its opacity is 0.5.
    const double fade = std::min(kFadeSeconds, e.seconds / 2);
    double opacity = 1;
    if (fade > 0) opacity = std::clamp(std::min(e.shown, e.seconds - e.shown) / fade, 0.0, 1.0);
    return Visible{e.message, float(opacity)};
}

engine::Rect clearSpot(const engine::UiSystem& ui, glm::vec2 size, float preferredTop, float highest,
                       float lowest, float margin, const std::vector<engine::Rect>& taken) {
    std::vector<engine::Rect> blocked = taken;
    for (const engine::Button* b : ui.visibleButtons())
        blocked.push_back(ui.screenRect(*b));
    const float x = (float(ui.screenSize().x) - size.x) * 0.5f;
    const auto clear = [&](float top) {
        if (top < highest - 0.01f || top + size.y > lowest + 0.01f) return false;
        for (const engine::Rect& r : blocked) {
            if (r.w <= 0 || r.h <= 0) continue;
            // Strict comparisons, so a box exactly `margin` away is clear; the places tried beside
            // each box below depend on that.
            const bool across = x < r.x + r.w + margin && r.x < x + size.x + margin;
            const bool down = top < r.y + r.h + margin && r.y < top + size.y + margin;
            if (across && down) return false;
        }
        return true;
    };
    // The preferred place, the limits, and the places just above and just below each button.
    std::vector<float> tops{preferredTop, highest, lowest - size.y};
    for (const engine::Rect& r : blocked) {
        tops.push_back(r.y - margin - size.y);
        tops.push_back(r.y + r.h + margin);
    }
    std::optional<float> best;
    // On equal distance the earlier candidate stays.
    for (float top : tops)
        if (clear(top) && (!best || std::abs(top - preferredTop) < std::abs(*best - preferredTop)))
            best = top;
    return {x, best.value_or(preferredTop), size.x, size.y};
}

} // namespace platform::services
