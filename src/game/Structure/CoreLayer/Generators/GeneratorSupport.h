#pragma once
// What every generator needs from its surroundings: the component that hosts its routines (the
// game controller's), the player's position, and the template pools read from a resource path.

#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Structure::CoreLayer::Generators {

/// The game controller's component, on whose scene object the generators run their routines.
/// Throws std::logic_error when the controller is not a scene component.
engine::Component& routineHost(Interfaces::Controllers::IGameController& gameController);

/// The player's car position now. Throws std::logic_error when the controller has no player.
glm::vec3 playerPosition(const Interfaces::Controllers::IGameController& gameController);

/// Every template under a resource path, in load order (malformed files throw ContentError).
std::vector<engine::GameObject*> loadTemplates(engine::Resources& resources, const std::string& path);

/// Logs a template that lacks the component a pool needs; it is left out of the pool.
void reportTemplateWithout(const std::string& path, const engine::GameObject& root, const char* contract);

/// The `T` component of every template under `path`, as handles into the resource cache.
/// Templates without one are logged and left out, so a faulty file cannot hand over nothing.
template <class T>
std::vector<engine::Ref<T>> loadPool(engine::Resources& resources, const std::string& path,
                                     const char* contract) {
    std::vector<engine::Ref<T>> pool;
    for (engine::GameObject* root : loadTemplates(resources, path)) {
        if (T* component = root->getComponent<T>()) {
            pool.emplace_back(component);
        } else {
            reportTemplateWithout(path, *root, contract);
        }
    }
    return pool;
}

} // namespace Structure::CoreLayer::Generators
