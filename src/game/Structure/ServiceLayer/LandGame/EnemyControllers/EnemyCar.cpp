/*
 * Makes the enemy car component known to the engine's registry by name; driving and damage are
 * inherited.
 */
#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyCar.h"

#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::EnemyControllers {

void registerEnemyCar(engine::ComponentRegistry& types) {
    types.add<EnemyCar>("EnemyCar");
}

} // namespace Structure::ServiceLayer::LandGame::EnemyControllers
