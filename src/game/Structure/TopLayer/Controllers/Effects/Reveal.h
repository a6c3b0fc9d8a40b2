#pragma once
// Brings a widget in when its object becomes active: after `delay` seconds of real time it slides
// from `slide` (reference pixels off its authored place) into place over `seconds`, with a little
// overshoot, and with `fade` its colour's opacity rises from 0 to the authored one meanwhile. Real
// time, since the screens it serves show over a paused run. The widget is usable all along; only
// its place and opacity move.

#include "engine/GameObject.h"

#include <glm/glm.hpp>

namespace Structure::TopLayer::Controllers::Effects {

class Reveal : public engine::Component {
public:
    float delay = 0;
    float seconds = 0.35f;
    glm::vec2 slide{0, 0};
    bool fade = false;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    [[nodiscard]] bool settled() const { return _elapsed >= delay + seconds; }

private:
    void apply(float share);

    glm::vec2 _place{0};
    float _alpha = 1;
    double _elapsed = 1e9;
};

} // namespace Structure::TopLayer::Controllers::Effects
