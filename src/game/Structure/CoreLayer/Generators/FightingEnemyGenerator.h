#pragma once
// Fighting enemies, at a rate that shrinks with the level. Like the enemy generator it never
// waits for its clones; its requests wait in the lane queues.

#include "Structure/CoreLayer/Generators/RoadObjectsGenerator.h"
#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"

#include "engine/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Structure::CoreLayer::Generators {

class FightingEnemyGenerator final : public RoadObjectsGenerator {
public:
    /// Loads the pool (templates without an IFightingEnemy are logged and left out) and subscribes to the
    /// controller's distance changes.
    FightingEnemyGenerator(std::string fightingEnemyPath,
                           Interfaces::Controllers::IGameController* gameFactory,
                           Interfaces::Controllers::IMainGenerator* mainGenerator, int level);

private:
    using FightingEnemyRef = engine::Ref<Interfaces::Objects::IFightingEnemy>;

    engine::Routine generationRoutine() override;
    /// Gives each clone the game controller.
    void afterInstantiationg(Interfaces::Helpers::IDestroyable* clone);

    std::string _fightingEnemyPath;
    std::vector<FightingEnemyRef> _fightingEnemyData;
    std::unique_ptr<Iterators::IteratorFactory<FightingEnemyRef>> _fightingEnemyIteratorFactory;
    std::unique_ptr<Iterators::IIterator<FightingEnemyRef>> _fightingEnemyShufflingIterator;
};

} // namespace Structure::CoreLayer::Generators
