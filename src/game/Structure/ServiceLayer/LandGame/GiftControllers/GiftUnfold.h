#pragma once
// Unfolds its object when the gift appears: from a folded pose (rotation and scale) to the pose it
// was authored with, eased over `seconds` of frame time. Purely decorative (wings opening, a rack
// rising, turrets swinging out); it stops while the game is paused, like the car.

#include "engine/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Structure::ServiceLayer::LandGame::GiftControllers {

class GiftUnfold : public engine::Component {
public:
    /// Euler degrees of the folded pose, in the object's parent space.
    glm::vec3 foldedRotation{0};
    glm::vec3 foldedScale{1};
    float seconds = 0.6f;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onUpdate() override;

    /// 0 when folded, 1 once open.
    [[nodiscard]] float Share() const;

private:
    glm::quat _openRotation{1, 0, 0, 0};
    glm::vec3 _openScale{1};
    float _elapsed = 0;
    bool _open = false;
};

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
