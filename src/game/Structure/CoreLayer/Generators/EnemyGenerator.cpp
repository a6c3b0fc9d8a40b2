/*
 * Queues enemy cars on the main generator, pairing a template from a shuffled pool with a lane
 * from the base class's iterator on each turn. The routine is paced by time alone: it queues,
 * waits and recomputes the rate without learning whether the clone was made. Each clone comes back
 * later through afterInstantiating, which connects it to the game controller.
 */
#include "Structure/CoreLayer/Generators/EnemyGenerator.h"

#include "Structure/CoreLayer/Generators/GeneratorSupport.h"
#include "Structure/CoreLayer/Helpers/DailyRoad.h"

#include "engine/Log.h"

#include <stdexcept>
#include <utility>

namespace Structure::CoreLayer::Generators {

using Interfaces::Helpers::IDestroyable;

EnemyGenerator::EnemyGenerator(std::string enemyPath, Interfaces::Controllers::IGameController* gameFactory,
                               Interfaces::Controllers::IMainGenerator* mainGenerator, int level)
    : RoadObjectsGenerator(gameFactory, mainGenerator, level, Pace{0.1f, 0.75f, 0.55f, 0.35f, 0.15f, false},
                           enemyPath),
      _enemyPath(std::move(enemyPath)) {
    _enemyData =
        loadPool<Interfaces::Objects::IEnemy>(routineHost(*_gameFactory).resources(), _enemyPath, "IEnemy");
    _enemyIteratorFactory = std::make_unique<Iterators::IteratorFactory<EnemyRef>>();
    _enemyIteratorFactory->Data = _enemyData;
    _enemyIteratorFactory->Stream = Helpers::DailyRoad::PoolStream(_enemyPath);
    _enemyShufflingIterator = _enemyIteratorFactory->CreateShufflingIterator();
    if (_enemyData.empty())
        engine::log().error("there are no enemy templates under '{}': no enemy cars will come", _enemyPath);
}

// The cast also covers a null clone or one without the enemy interface: both give null and are
// skipped.
void EnemyGenerator::afterInstantiating(IDestroyable* clone) {
    if (auto* enemy = dynamic_cast<Interfaces::Objects::IEnemy*>(clone)) enemy->GameController(_gameFactory);
}

engine::Routine EnemyGenerator::generationRoutine() {
    co_await engine::WaitForEndOfFrame{};
    if (_enemyData.empty()) co_return; // reported when the pool was loaded
    for (;;) {
        if (!_enemyShufflingIterator->HasNext()) {
            _enemyShufflingIterator->Reset();
            co_await engine::WaitForEndOfFrame{};
        }
        // Lanes and templates run out independently, so each iterator is refilled by its own check
        // before GetNext. changeIteratorStrategy is called here only between two passes over the
        // lanes.
        if (!_mainIterator->HasNext()) {
            _mainIterator->Reset();
            changeIteratorStrategy();
            co_await engine::WaitForEndOfFrame{};
        }
        const EnemyRef enemy = _enemyShufflingIterator->GetNext();
        if (enemy.get() == nullptr)
            throw std::runtime_error("an enemy template was released while the level ran");
        // Enqueue returns silently when the lane's queue is full, so this request may be dropped
        // while the routine carries on.
        _mainGenerator->Enqueue(_mainIterator->GetNext(), enemy.get(),
                                {this, &EnemyGenerator::afterInstantiating});
        // The wait uses the rate computed earlier; calculateRate then sets the one for the next
        // turn.
        co_await engine::WaitForSeconds{_generatingRate};
        calculateRate();
        co_await engine::WaitForEndOfFrame{};
    }
}

} // namespace Structure::CoreLayer::Generators
