#pragma once
// Enemy cars at a steady rate that ignores the level: the enemy row of the opponent generator.

#include "Structure/CoreLayer/Generators/OpponentGenerator.h"
#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"

#include <string>

namespace Structure::CoreLayer::Generators {

class EnemyGenerator final : public OpponentGenerator<Interfaces::Objects::IEnemy> {
public:
    /// Loads the pool (templates without an IEnemy are logged and left out) and subscribes to the
    /// controller's distance changes.
    EnemyGenerator(std::string enemyPath, Interfaces::Controllers::IGameController* gameFactory,
                   Interfaces::Controllers::IMainGenerator* mainGenerator, int level);
};

} // namespace Structure::CoreLayer::Generators
