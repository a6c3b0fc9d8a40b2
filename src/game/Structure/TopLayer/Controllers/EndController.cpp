/*
 * Moves its object along with the player's car in response to the game's distance events. The game
 * controller has to be set before binding, which makes the subscription. After that each event
 * either places the object ahead of the car or leaves it where it is.
 */
#include "Structure/TopLayer/Controllers/EndController.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"

#include "engine/Fields.h"
#include "engine/Registry.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Structure::TopLayer::Controllers {

void registerEndController(engine::ComponentRegistry& types) {
    types.add<EndController>("EndController");
}

void EndController::describe(engine::FieldVisitor& v) {
    v.field("deltaZ", deltaZ);
}

void EndController::checkContent(engine::ContentCheck& check) const {
    // Behind the car (or on it), the win and finish lines would never be crossed.
    check.require(
        deltaZ > 0, "deltaZ",
        fmt::format("expected a distance above 0 (the win and finish lines go ahead of the car), got {}",
                    deltaZ));
}

void EndController::BindWithPlayer() {
    auto* game = _gameController.get();
    // Fails loudly, since without the subscription the lines would never move.
    if (game == nullptr)
        throw std::logic_error("EndController on " + Structure::ContentFiles::Object(gameObject()) +
                               " was bound before its GameController was set");
    game->DistanceChangedObservable().add({this, &EndController::distanceUpdated});
}

// With deltaZ 50 and a total of 1000, the lines move while the walked distance is below 950; from
// 950 on they keep their last place.
void EndController::distanceUpdated(int walkedDistance, int totalDistance) {
    // Widened so that extreme distances cannot overflow the subtraction.
    if (!(double(deltaZ) < double(totalDistance) - double(walkedDistance))) return;
    auto* game = _gameController.get();
    auto* player = game != nullptr ? game->Player() : nullptr;
    engine::GameObject* car = player != nullptr ? player->GetGameObject() : nullptr;
    if (car == nullptr) return;
    glm::vec3 p = transform().position();
    // Only z follows the car; x and y stay as they are.
    p.z = car->transform().position().z + deltaZ;
    transform().setPosition(p);
}

} // namespace Structure::TopLayer::Controllers
