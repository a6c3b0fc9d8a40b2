/*
 * Spawns road objects by cloning a given template at the lane's place and passing the clone to the
 * caller's callback.
 */
#include "Structure/ServiceLayer/LandGame/Environment/Objects/Lane.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Interfaces/NotImplementedError.h"

#include "engine/Engine.h"
#include "engine/Registry.h"

#include <stdexcept>

namespace Structure::ServiceLayer::LandGame::Environment::Objects {

using CoreLayer::Interfaces::Helpers::IDestroyable;

void registerLane(engine::ComponentRegistry& types) {
    types.add<Lane>("Lane");
}

void Lane::Generate(IDestroyable* objectToSpawn,
                    const engine::Callback<IDestroyable*>& afterGenerationAction) {
    // A null template and one without an object both end in the throw below, before anything is
    // cloned.
    engine::GameObject* source = objectToSpawn != nullptr ? objectToSpawn->GetGameObject() : nullptr;
    if (source == nullptr)
        throw std::invalid_argument("the lane " + Structure::ContentFiles::Object(gameObject()) +
                                    " was given no template to clone");
    const glm::vec3 lane = transform().position();
    // A lane at (3, 0, 200) and a template at height 1.5 put the clone at (3, 1.5, 200).
    const glm::vec3 at{lane.x, source->transform().position().y, lane.z};
    engine::GameObject& clone = engine().instantiate(*source, at, source->transform().rotation());
    // The callback receives the clone's own IDestroyable, not the template's, so it can set up
    // this one spawn.
    if (!afterGenerationAction.empty()) afterGenerationAction(clone.getComponent<IDestroyable>());
}

void Lane::Destroy(bool /*explosion*/) {
    throw CoreLayer::Interfaces::NotImplementedError();
}

} // namespace Structure::ServiceLayer::LandGame::Environment::Objects
