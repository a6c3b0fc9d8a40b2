#pragma once
// The tyre spinner of a car: while enabled it turns two sets of wheel objects every frame about
// their own axes by per-axis rates in degrees per second, times the frame time (so the wheels
// stand still while the game is paused). The player's car keeps it off until its engine runs.

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>

#include <vector>

class rotateTire : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> frontTires;
    std::vector<engine::Ref<engine::GameObject>> rearTires;
    /// Degrees per second about the wheel's local x, y and z axes.
    glm::vec3 frontRates{720, 0, 0};
    glm::vec3 rearRates{720, 0, 0};

    void describe(engine::FieldVisitor& v) override;
    void onUpdate() override;
};
