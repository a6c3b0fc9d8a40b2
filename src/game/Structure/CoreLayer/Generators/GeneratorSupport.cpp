/*
 * Connects the generators to the engine: it finds the component that hosts their routines, reads
 * the player's position and loads templates, turning missing pieces into exceptions or log
 * entries.
 */
#include "Structure/CoreLayer/Generators/GeneratorSupport.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <stdexcept>

namespace Structure::CoreLayer::Generators {

using Interfaces::Controllers::IGameController;

engine::Component& routineHost(IGameController& gameController) {
    // A cast across to an unrelated base, which works only if the controller's concrete class also
    // derives from Component.
    auto* host = dynamic_cast<engine::Component*>(&gameController);
    if (host == nullptr)
        throw std::logic_error("the game controller is not a scene component, so it cannot host routines");
    return *host;
}

glm::vec3 playerPosition(const IGameController& gameController) {
    const auto* player = gameController.Player();
    // A missing player and a player without a scene object both end in the same exception.
    engine::GameObject* car = player != nullptr ? player->GetGameObject() : nullptr;
    if (car == nullptr) throw std::logic_error("the game controller has no player car");
    return car->transform().position();
}

std::vector<engine::GameObject*> loadTemplates(engine::Resources& resources, const std::string& path) {
    return resources.loadAll(path);
}

// This only logs; loadPool does the leaving out.
void reportTemplateWithout(const std::string& path, const engine::GameObject& root, const char* contract) {
    engine::log().error("the template '{}' under '{}' has no {} component; it is left out", root.name(), path,
                        contract);
}

} // namespace Structure::CoreLayer::Generators
