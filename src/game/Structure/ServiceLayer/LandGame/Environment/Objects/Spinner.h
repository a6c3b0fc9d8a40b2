#pragma once
// Turns its object steadily about a world axis: spinning coins, rotating warning lights. Purely
// decorative; it runs on frame time, so it stops while the game is paused.

#include "engine/GameObject.h"

#include <glm/glm.hpp>

namespace Structure::ServiceLayer::LandGame::Environment::Objects {

class Spinner : public engine::Component {
public:
    /// Degrees per second; negative turns the other way.
    float degreesPerSecond = 180;
    glm::vec3 axis{0, 1, 0};

    void describe(engine::FieldVisitor& v) override;
    void onUpdate() override;
};

} // namespace Structure::ServiceLayer::LandGame::Environment::Objects
