/*
 * Compares the text on its own object with the last string seen, in late update, and on a change
 * restarts a clock that drives the font size from enlarged back to the size read at creation.
 */
#include "Structure/TopLayer/Controllers/Effects/CountPunch.h"

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Time.h"
#include "engine/Widgets.h"

#include <algorithm>

namespace Structure::TopLayer::Controllers::Effects {

void registerCountPunch(engine::ComponentRegistry& types) {
    types.add<CountPunch>("CountPunch");
}

void CountPunch::describe(engine::FieldVisitor& v) {
    v.field("scale", scale);
    v.field("seconds", seconds);
}

void CountPunch::onCreate() {
    if (auto* t = gameObject().getComponent<engine::Text>()) {
        _size = t->fontSize;
        _last = t->text;
    }
}

void CountPunch::onLateUpdate() {
    auto* t = gameObject().getComponent<engine::Text>();
    if (t == nullptr) return;
    if (t->text != _last) {
        _last = t->text;
        _elapsed = 0;
    }
    // Falls from 1 to 0: with the defaults, 0.07 s after a change it is 0.5 and the font is 1.11
    // times its size.
    const float left = 1 - std::clamp(static_cast<float>(_elapsed) / std::max(seconds, 1e-3f), 0.0f, 1.0f);
    t->fontSize = _size * (1 + (scale - 1) * left);
    _elapsed += engine::Time::unscaledDeltaTime();
}

} // namespace Structure::TopLayer::Controllers::Effects
