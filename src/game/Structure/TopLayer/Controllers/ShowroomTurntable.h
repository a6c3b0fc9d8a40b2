#pragma once
// Turns its object slowly about its up axis, so the car on a showroom stand shows every side. It
// follows the frame time, so it stands still while the game is paused.

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace Structure::TopLayer::Controllers {

class ShowroomTurntable : public engine::Component {
public:
    /// Degrees per second; negative turns the other way.
    float DegreesPerSecond = 12;

    void describe(engine::FieldVisitor& v) override;
    void onUpdate() override;
};

} // namespace Structure::TopLayer::Controllers
