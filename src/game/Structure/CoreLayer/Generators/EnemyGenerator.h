#pragma once
// Enemy cars at a steady rate that ignores the level. It never waits for its clones, so its
// requests pile up in the lane queues whenever the main generator's waves are slower.

#include "Structure/CoreLayer/Generators/RoadObjectsGenerator.h"
#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"

#include "engine/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Structure::CoreLayer::Generators {

class EnemyGenerator final : public RoadObjectsGenerator {
public:
    /// Loads the pool (templates without an IEnemy are logged and left out) and subscribes to the
    /// controller's distance changes.
    EnemyGenerator(std::string enemyPath, Interfaces::Controllers::IGameController* gameFactory,
                   Interfaces::Controllers::IMainGenerator* mainGenerator, int level);

private:
    using EnemyRef = engine::Ref<Interfaces::Objects::IEnemy>;

    engine::Routine generationRoutine() override;
    /// Gives each clone the game controller.
    void afterInstantiating(Interfaces::Helpers::IDestroyable* clone);

    std::string _enemyPath;
    std::vector<EnemyRef> _enemyData;
    std::unique_ptr<Iterators::IteratorFactory<EnemyRef>> _enemyIteratorFactory;
    std::unique_ptr<Iterators::IIterator<EnemyRef>> _enemyShufflingIterator;
};

} // namespace Structure::CoreLayer::Generators
