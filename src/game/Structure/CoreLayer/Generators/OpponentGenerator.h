#pragma once
// One pool of opponent vehicles on the road, parameterised by the vehicles' contract and the pool's
// row (its pace and the words its messages use): the enemy generator and the fighting enemy
// generator are two rows of it, and a new pool is one more, made where the level starts its
// generators. It never waits for its clones, so its requests pile up in the lane
// queues whenever the main generator's waves are slower.

#include "Structure/CoreLayer/Generators/GeneratorSupport.h"
#include "Structure/CoreLayer/Generators/RoadObjectsGenerator.h"
#include "Structure/CoreLayer/Helpers/DailyRoad.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IDestroyable.h"

#include "engine/Log.h"
#include "engine/Ref.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Structure::CoreLayer::Generators {

/// What tells one opponent pool from another.
struct OpponentPool {
    /// The contract's type name, for the message about a template without it.
    const char* contract;
    /// "an enemy": for the error when a template is released under a running level.
    const char* oneTemplate;
    /// "enemy": the message about an empty pool names "<kind> templates".
    const char* kind;
    /// "enemy cars": what will not come from an empty pool.
    const char* vehicles;
};

template <class Contract>
class OpponentGenerator : public RoadObjectsGenerator {
public:
    using RoadObjectsGenerator::Pace;

    /// Loads the pool (templates without the contract are logged and left out) and subscribes to
    /// the controller's distance changes.
    OpponentGenerator(std::string path, Interfaces::Controllers::IGameController* gameFactory,
                      Interfaces::Controllers::IMainGenerator* mainGenerator, int level, Pace pace,
                      OpponentPool pool)
        : RoadObjectsGenerator(gameFactory, mainGenerator, level, pace, path), _path(std::move(path)),
          _pool(pool) {
        _data = loadPool<Contract>(routineHost(*_gameFactory).resources(), _path, _pool.contract);
        _iteratorFactory = std::make_unique<Iterators::IteratorFactory<Ref>>();
        _iteratorFactory->Data = _data;
        _iteratorFactory->Stream = Helpers::DailyRoad::PoolStream(_path);
        _shufflingIterator = _iteratorFactory->CreateShufflingIterator();
        if (_data.empty())
            engine::log().error("there are no {} templates under '{}': no {} will come", _pool.kind, _path,
                                _pool.vehicles);
    }

private:
    using Ref = engine::Ref<Contract>;

    engine::Routine generationRoutine() override {
        co_await engine::WaitForEndOfFrame{};
        if (_data.empty()) co_return; // reported when the pool was loaded
        for (;;) {
            if (!_shufflingIterator->HasNext()) {
                _shufflingIterator->Reset();
                co_await engine::WaitForEndOfFrame{};
            }
            if (!_mainIterator->HasNext()) {
                _mainIterator->Reset();
                changeIteratorStrategy();
                co_await engine::WaitForEndOfFrame{};
            }
            const Ref vehicle = _shufflingIterator->GetNext();
            if (vehicle.get() == nullptr)
                throw std::runtime_error(std::string(_pool.oneTemplate) +
                                         " template was released while the level ran");
            _mainGenerator->Enqueue(_mainIterator->GetNext(), vehicle.get(),
                                    {this, &OpponentGenerator::afterInstantiating});
            co_await engine::WaitForSeconds{_generatingRate};
            calculateRate();
            co_await engine::WaitForEndOfFrame{};
        }
    }

    /// Gives each clone the game controller.
    void afterInstantiating(Interfaces::Helpers::IDestroyable* clone) {
        if (auto* vehicle = dynamic_cast<Contract*>(clone)) vehicle->GameController(_gameFactory);
    }

    std::string _path;
    OpponentPool _pool;
    std::vector<Ref> _data;
    std::unique_ptr<Iterators::IteratorFactory<Ref>> _iteratorFactory;
    std::unique_ptr<Iterators::IIterator<Ref>> _shufflingIterator;
};

} // namespace Structure::CoreLayer::Generators
