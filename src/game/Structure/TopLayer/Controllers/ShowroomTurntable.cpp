/*
 * Turns its object about the up axis by speed times frame time, so the default 12 degrees per
 * second makes a full turn in 30 seconds at any frame rate.
 */
#include "Structure/TopLayer/Controllers/ShowroomTurntable.h"

#include "engine/Registry.h"
#include "engine/Time.h"

#include <glm/glm.hpp>

namespace Structure::TopLayer::Controllers {

void ShowroomTurntable::describe(engine::FieldVisitor& v) {
    v.field("DegreesPerSecond", DegreesPerSecond);
}

void ShowroomTurntable::onUpdate() {
    transform().rotate(glm::vec3(0, 1, 0), DegreesPerSecond * static_cast<float>(engine::Time::deltaTime()));
}

void registerShowroomTurntable(engine::ComponentRegistry& types) {
    types.add<ShowroomTurntable>("ShowroomTurntable");
}

} // namespace Structure::TopLayer::Controllers
