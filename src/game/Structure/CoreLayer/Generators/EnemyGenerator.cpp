/*
 * Configures the shared opponent generator for enemy cars; nothing is overridden here, so pool
 * loading and spawning come from the base.
 */
#include "Structure/CoreLayer/Generators/EnemyGenerator.h"

#include <utility>

namespace Structure::CoreLayer::Generators {

// Both braced lists are positional, so their order must match the base's structs.
EnemyGenerator::EnemyGenerator(std::string enemyPath, Interfaces::Controllers::IGameController* gameFactory,
                               Interfaces::Controllers::IMainGenerator* mainGenerator, int level)
    : OpponentGenerator(std::move(enemyPath), gameFactory, mainGenerator, level,
                        Pace{0.1f, 0.75f, 0.55f, 0.35f, 0.15f, false},
                        OpponentPool{"IEnemy", "an enemy", "enemy", "enemy cars"}) {}

} // namespace Structure::CoreLayer::Generators
