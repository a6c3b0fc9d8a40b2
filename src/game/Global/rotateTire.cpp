/*
 * Turns the wheels of two lists on each frame, each list at its own rates scaled by the frame
 * time. Lists and rates are exposed as fields under their member names.
 */
#include "Global/rotateTire.h"

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Time.h"

void registerRotateTire(engine::ComponentRegistry& types) {
    types.add<rotateTire>("rotateTire");
}

namespace {
void spin(const std::vector<engine::Ref<engine::GameObject>>& tires, const glm::vec3& degrees) {
    // References with no object behind them are passed over.
    for (const auto& t : tires)
        if (engine::GameObject* g = t.get()) g->transform().rotate(degrees, engine::Space::Self);
}
} // namespace

void rotateTire::describe(engine::FieldVisitor& v) {
    v.field("frontTires", frontTires);
    v.field("rearTires", rearTires);
    v.field("frontRates", frontRates);
    v.field("rearRates", rearRates);
}

void rotateTire::onUpdate() {
    const auto dt = static_cast<float>(engine::Time::deltaTime());
    if (dt == 0.0f) return;
    // At 720 degrees per second a frame of 0.02 s gives 14.4 degrees.
    spin(frontTires, frontRates * dt);
    spin(rearTires, rearRates * dt);
}
