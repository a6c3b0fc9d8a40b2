/*
 * Makes the "EnemyModel" name usable in content; the profile itself is built in the header.
 */
#include "Structure/CoreLayer/Models/EnemyModel.h"

#include "engine/Registry.h"

namespace Structure::CoreLayer::Models {

void registerEnemyModel(engine::ComponentRegistry& types) {
    types.add<EnemyModel>("EnemyModel");
}

} // namespace Structure::CoreLayer::Models
