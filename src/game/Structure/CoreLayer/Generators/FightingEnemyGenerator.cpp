/*
 * Configures the same opponent generator for fighting enemies, differing from the plain enemy row
 * only in component type, pace values and pool wording.
 */
#include "Structure/CoreLayer/Generators/FightingEnemyGenerator.h"

#include <utility>

namespace Structure::CoreLayer::Generators {

// The last pace value is true here but false for plain enemies, whose rate ignores the level.
FightingEnemyGenerator::FightingEnemyGenerator(std::string fightingEnemyPath,
                                               Interfaces::Controllers::IGameController* gameFactory,
                                               Interfaces::Controllers::IMainGenerator* mainGenerator,
                                               int level)
    : OpponentGenerator(
          std::move(fightingEnemyPath), gameFactory, mainGenerator, level, Pace{5, 4, 3, 2, 1, true},
          OpponentPool{"IFightingEnemy", "a fighting enemy", "fighting enemy", "fighting enemies"}) {}

} // namespace Structure::CoreLayer::Generators
