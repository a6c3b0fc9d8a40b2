#pragma once
// The census of the run an object of the road takes part in: found through the vehicle at the root
// of the object (an enemy car, a fighting enemy or the player's car) and that vehicle's game
// controller. None for an object outside a run (a preview, a test stage without a controller).

#include "Structure/CoreLayer/Helpers/Census.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"

#include "engine/GameObject.h"

namespace Structure::ServiceLayer::LandGame::SharedControllers {

/// The game controller of the vehicle at the object's root, or none.
[[nodiscard]] inline CoreLayer::Interfaces::Controllers::IGameController* GameControllerOf(engine::GameObject& object) {
    using namespace CoreLayer::Interfaces;
    engine::GameObject& root = object.root();
    if (auto* enemy = root.getComponent<Objects::IEnemy>()) return enemy->GameController();
    if (auto* fighting = root.getComponent<Objects::IFightingEnemy>()) return fighting->GameController();
    if (auto* player = root.getComponent<Objects::IPlayer>()) return player->GameFactory();
    return nullptr;
}

[[nodiscard]] inline CoreLayer::Helpers::Census* RunCensusOf(engine::GameObject& object) {
    auto* game = GameControllerOf(object);
    return game != nullptr ? game->RunCensus() : nullptr;
}

} // namespace Structure::ServiceLayer::LandGame::SharedControllers
