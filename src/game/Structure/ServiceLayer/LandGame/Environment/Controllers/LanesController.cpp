/*
 * Keeps the object that carries the lanes at a set z offset from the player's car, and checks and
 * exposes the lane list. Following starts once BindWithPlayer has been called and a game
 * controller with a player car is present; these may come in any order, since onUpdate tests them
 * again every frame.
 */
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/LanesController.h"

#include "engine/Fields.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::Environment::Controllers {

void registerLanesController(engine::ComponentRegistry& types) {
    types.add<LanesController>("LanesController");
}

void LanesController::checkContent(engine::ContentCheck& check) const {
    check.require(!lanes.empty(), "lanes", "expected at least one lane, got none");
    for (std::size_t i = 0; i < lanes.size(); ++i)
        check.require(lanes[i].get() != nullptr, "lanes",
                      "element " + std::to_string(i) + ": expected a lane, got null");
}

void LanesController::describe(engine::FieldVisitor& v) {
    v.field("_delataZ", _delataZ);
    v.field("lanes", lanes);
}

const std::vector<engine::Ref<CoreLayer::Interfaces::Objects::ILane>>& LanesController::Lanes() const {
    _laneContracts.assign(lanes.begin(), lanes.end());
    return _laneContracts;
}

void LanesController::onUpdate() {
    if (!_bind) return;
    CoreLayer::Interfaces::Controllers::IGameController* controller = _gameController.get();
    if (controller == nullptr) return;
    const auto* player = controller->Player();
    engine::GameObject* car = player != nullptr ? player->GetGameObject() : nullptr;
    if (car == nullptr) return;
    glm::vec3 position = transform().position();
    // Set from the car's z rather than added to the old value, so no drift builds up: a car at 100
    // with an offset of 50 gives 150.
    position.z = car->transform().position().z + _delataZ;
    transform().setPosition(position);
}

} // namespace Structure::ServiceLayer::LandGame::Environment::Controllers
