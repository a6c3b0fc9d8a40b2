#pragma once
// Turns its object steadily about a world axis: spinning coins, rotating warning lights. Purely
// decorative; it runs on frame time, so it stops while the game is paused.

#include "engine/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Structure::ServiceLayer::LandGame::Environment::Objects {

class Spinner : public engine::Component {
public:
    /// Degrees per second; negative turns the other way.
    float degreesPerSecond = 180;
    glm::vec3 axis{0, 1, 0};

    void describe(engine::FieldVisitor& v) override;
    void onUpdate() override;

private:
    // The last frame's turn, kept while frames last as long and the axis stays.
    float _turnStep = 0;
    glm::vec3 _turnAxis{0};
    glm::quat _turn{1, 0, 0, 0};
};

} // namespace Structure::ServiceLayer::LandGame::Environment::Objects
