#pragma once
// Fighting enemies, at a rate that shrinks with the level: the fighting enemy row of the opponent
// generator.

#include "Structure/CoreLayer/Generators/OpponentGenerator.h"
#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"

#include <string>

namespace Structure::CoreLayer::Generators {

class FightingEnemyGenerator final : public OpponentGenerator<Interfaces::Objects::IFightingEnemy> {
public:
    /// Loads the pool (templates without an IFightingEnemy are logged and left out) and subscribes to the
    /// controller's distance changes.
    FightingEnemyGenerator(std::string fightingEnemyPath,
                           Interfaces::Controllers::IGameController* gameFactory,
                           Interfaces::Controllers::IMainGenerator* mainGenerator, int level);
};

} // namespace Structure::CoreLayer::Generators
