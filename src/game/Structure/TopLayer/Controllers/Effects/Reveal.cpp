/*
 * Moves the widget and fades the image on its own object from a clock that restarts on each
 * enable. Creation records the authored place and opacity, and apply derives every later value
 * from them. Disabling puts both back.
 */
#include "Structure/TopLayer/Controllers/Effects/Reveal.h"

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Time.h"
#include "engine/Widgets.h"

#include <algorithm>
#include <cmath>

namespace Structure::TopLayer::Controllers::Effects {

void registerReveal(engine::ComponentRegistry& types) {
    types.add<Reveal>("Reveal");
}

void Reveal::describe(engine::FieldVisitor& v) {
    v.field("delay", delay);
    v.field("seconds", seconds);
    v.field("slide", slide);
    v.field("fade", fade);
}

void Reveal::onCreate() {
    if (auto* w = gameObject().getComponent<engine::Widget>()) _place = w->offset;
    if (auto* image = gameObject().getComponent<engine::Image>()) _alpha = image->color.a;
}

void Reveal::onEnable() {
    _elapsed = 0;
    // Takes the widget to its starting place at once, without waiting for the first update.
    apply(0);
}

void Reveal::onDisable() {
    _elapsed = 1e9;
    apply(1);
}

void Reveal::onUpdate() {
    // Tested before the clock moves, so the frame that passes the end still applies the final
    // state.
    if (settled()) return;
    _elapsed += engine::Time::unscaledDeltaTime();
    const float t = std::clamp((static_cast<float>(_elapsed) - delay) / std::max(seconds, 1e-3f), 0.0f, 1.0f);
    apply(t);
}

void Reveal::apply(float t) {
    // Ease out with a small overshoot (the card lands rather than stops).
    constexpr float kBack = 1.4f;
    const float u = t - 1;
    // Runs from 0 at t = 0 to 1 at t = 1, passing 1 on the way: at t = 0.5 it is 1 - 0.3 + 0.35 =
    // 1.05, 5% of the slide beyond the place.
    const float eased = t >= 1 ? 1 : 1 + (kBack + 1) * u * u * u + kBack * u * u;
    if (auto* w = gameObject().getComponent<engine::Widget>()) w->offset = _place + slide * (1 - eased);
    if (fade)
        if (auto* image = gameObject().getComponent<engine::Image>())
            image->color.a = _alpha * std::clamp(t, 0.0f, 1.0f);
}

} // namespace Structure::TopLayer::Controllers::Effects
