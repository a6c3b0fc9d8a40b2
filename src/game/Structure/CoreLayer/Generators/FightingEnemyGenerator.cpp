/*
 * Queues fighting enemies on the main generator for as long as its routine runs, drawing templates
 * and lanes from two iterators that are refilled separately. A turn ends with a timed wait and not
 * with a check on the clone, so several requests can be outstanding at once. When a clone is made,
 * the callback passes it the game controller.
 */
#include "Structure/CoreLayer/Generators/FightingEnemyGenerator.h"

#include "Structure/CoreLayer/Generators/GeneratorSupport.h"
#include "Structure/CoreLayer/Helpers/DailyRoad.h"

#include "engine/Log.h"

#include <stdexcept>
#include <utility>

namespace Structure::CoreLayer::Generators {

using Interfaces::Helpers::IDestroyable;

// The path goes to the base class before it is moved into the member, since bases are initialised
// first. From then on only _fightingEnemyPath holds it.
FightingEnemyGenerator::FightingEnemyGenerator(std::string fightingEnemyPath,
                                               Interfaces::Controllers::IGameController* gameFactory,
                                               Interfaces::Controllers::IMainGenerator* mainGenerator,
                                               int level)
    : RoadObjectsGenerator(gameFactory, mainGenerator, level, Pace{5, 4, 3, 2, 1, true}, fightingEnemyPath),
      _fightingEnemyPath(std::move(fightingEnemyPath)) {
    _fightingEnemyData = loadPool<Interfaces::Objects::IFightingEnemy>(routineHost(*_gameFactory).resources(),
                                                                       _fightingEnemyPath, "IFightingEnemy");
    _fightingEnemyIteratorFactory = std::make_unique<Iterators::IteratorFactory<FightingEnemyRef>>();
    _fightingEnemyIteratorFactory->Data = _fightingEnemyData;
    _fightingEnemyIteratorFactory->Stream = Helpers::DailyRoad::PoolStream(_fightingEnemyPath);
    _fightingEnemyShufflingIterator = _fightingEnemyIteratorFactory->CreateShufflingIterator();
    if (_fightingEnemyData.empty())
        engine::log().error("there are no fighting enemy templates under '{}': no fighting enemies will come",
                            _fightingEnemyPath);
}

// Runs when the main generator makes the clone, which can be many turns after the request was
// queued. A clone that is not an IFightingEnemy is left untouched.
void FightingEnemyGenerator::afterInstantiationg(IDestroyable* clone) {
    if (auto* enemy = dynamic_cast<Interfaces::Objects::IFightingEnemy*>(clone))
        enemy->GameController(_gameFactory);
}

engine::Routine FightingEnemyGenerator::generationRoutine() {
    co_await engine::WaitForEndOfFrame{};
    // This must come before the loop: with an empty pool, a reset could not supply anything for
    // GetNext to return.
    if (_fightingEnemyData.empty()) co_return; // reported when the pool was loaded
    for (;;) {
        if (!_fightingEnemyShufflingIterator->HasNext()) {
            _fightingEnemyShufflingIterator->Reset();
            co_await engine::WaitForEndOfFrame{};
        }
        if (!_mainIterator->HasNext()) {
            _mainIterator->Reset();
            changeIteratorStrategy();
            co_await engine::WaitForEndOfFrame{};
        }
        const FightingEnemyRef enemy = _fightingEnemyShufflingIterator->GetNext();
        // The pool holds handles, not owned templates, so each one is checked again at the moment
        // of use.
        if (enemy.get() == nullptr)
            throw std::runtime_error("a fighting enemy template was released while the level ran");
        _mainGenerator->Enqueue(_mainIterator->GetNext(), enemy.get(),
                                {this, &FightingEnemyGenerator::afterInstantiationg});
        co_await engine::WaitForSeconds{_generatingRate};
        // Recomputed after the wait, so a changed rate first applies to the following turn.
        calculateRate();
        co_await engine::WaitForEndOfFrame{};
    }
}

} // namespace Structure::CoreLayer::Generators
