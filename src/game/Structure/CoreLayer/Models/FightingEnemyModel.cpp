/*
 * Ties the content name "FightingEnemyModel" to its class, whose constructor supplies the higher
 * top speeds, 500 and 1000.
 */
#include "Structure/CoreLayer/Models/FightingEnemyModel.h"

#include "engine/Registry.h"

namespace Structure::CoreLayer::Models {

void registerFightingEnemyModel(engine::ComponentRegistry& types) {
    types.add<FightingEnemyModel>("FightingEnemyModel");
}

} // namespace Structure::CoreLayer::Models
