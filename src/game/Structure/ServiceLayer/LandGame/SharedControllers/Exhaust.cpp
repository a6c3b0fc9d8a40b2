/*
 * Switches the car's fire objects and smoke objects as two separate groups; lighting one leaves
 * the other as it is, so both can burn together until DeActivate puts them out.
 */
#include "Structure/ServiceLayer/LandGame/SharedControllers/Exhaust.h"

#include "engine/Fields.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::SharedControllers {

void registerExhaust(engine::ComponentRegistry& types) {
    types.add<Exhaust>("Exhaust", {{"DeActivate", &Exhaust::DeActivate},
                                   {"ActivateFire", &Exhaust::ActivateFire},
                                   {"ActivateSmoke", &Exhaust::ActivateSmoke}});
}

namespace {
// Entries whose object has gone are skipped: effects may be destroyed with a part of the car.
void setAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (engine::GameObject* g = o.get()) g->setActive(active);
}
} // namespace

void Exhaust::describe(engine::FieldVisitor& v) {
    // The described name is a string of its own: renaming the member does not rename the field.
    v.field("Smokes", Smokes);
    v.field("Fires", Fires);
}

void Exhaust::DeActivate() {
    setAll(Fires, false);
    setAll(Smokes, false);
}

void Exhaust::ActivateFire() {
    setAll(Fires, true);
}

void Exhaust::ActivateSmoke() {
    setAll(Smokes, true);
}

} // namespace Structure::ServiceLayer::LandGame::SharedControllers
