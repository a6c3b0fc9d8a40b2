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
    if (step == 0 || glm::dot(axis, axis) <= 0) return;
    // Frames of one length turn by the same quaternion: it is worked out again only when the
    // step or the axis changes (the very turn rotate() would build from them).
    if (step != _turnStep || axis != _turnAxis) {
        _turnStep = step;
        _turnAxis = axis;
        _turn = engine::Transform::angleAxis(step, glm::normalize(axis));
    }
    transform().rotate(_turn, engine::Space::World);
}

} // namespace Structure::ServiceLayer::LandGame::Environment::Objects
