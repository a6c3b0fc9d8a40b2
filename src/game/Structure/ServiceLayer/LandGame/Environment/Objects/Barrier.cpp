/*
 * Registers the road obstacle as a component and has its destruction remove the whole object,
 * whether or not an explosion is asked for.
 */
#include "Structure/ServiceLayer/LandGame/Environment/Objects/Barrier.h"

#include "engine/Engine.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::Environment::Objects {

void registerBarrier(engine::ComponentRegistry& types) {
    types.add<Barrier>("Barrier");
}

void Barrier::Destroy(bool /*explosion*/) {
    engine().destroy(&gameObject());
}

} // namespace Structure::ServiceLayer::LandGame::Environment::Objects
