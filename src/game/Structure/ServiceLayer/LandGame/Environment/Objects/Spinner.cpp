#include "Structure/ServiceLayer/LandGame/Environment/Objects/Spinner.h"

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Time.h"

namespace Structure::ServiceLayer::LandGame::Environment::Objects {

void registerSpinner(engine::ComponentRegistry& types) {
    types.add<Spinner>("Spinner");
}

void Spinner::describe(engine::FieldVisitor& v) {
    v.field("degreesPerSecond", degreesPerSecond);
    v.field("axis", axis);
}

void Spinner::onUpdate() {
    const float step = degreesPerSecond * float(engine::Time::deltaTime());
    if (step != 0 && glm::dot(axis, axis) > 0)
        transform().rotate(glm::normalize(axis), step, engine::Space::World);
}

} // namespace Structure::ServiceLayer::LandGame::Environment::Objects
