/*
 * Feeds barriers to the main generator in turns of pick, hand over and wait, adding a huge barrier
 * after the ordinary pool has been refilled. The constructor loads both pools and builds their
 * iterators; the routine does the rest. The waiting rests on a shared Handover record: handOver
 * clears it, the clone callback writes the player's position into it, and farEnoughFrom reads it
 * on later frames.
 */
#include "Structure/CoreLayer/Generators/BarrierGenerator.h"

#include "Structure/CoreLayer/Generators/GeneratorSupport.h"
#include "Structure/CoreLayer/Helpers/DailyRoad.h"

#include "engine/Log.h"

#include <glm/glm.hpp>

#include <stdexcept>
#include <utility>

namespace Structure::CoreLayer::Generators {

using Interfaces::Helpers::IDestroyable;

// The base class is initialised before the members, so it gets barrierPath before the move empties
// it; the body reads the members instead of the parameters.
BarrierGenerator::BarrierGenerator(std::string barrierPath, std::string hugeBarriersPath,
                                   Interfaces::Controllers::IGameController* gameFactory,
                                   Interfaces::Controllers::IMainGenerator* mainGenerator, int level)
    : RoadObjectsGenerator(gameFactory, mainGenerator, level, Pace{1, 4, 3, 2, 1, true}, barrierPath),
      _barrierPath(std::move(barrierPath)), _hugeBarriersPath(std::move(hugeBarriersPath)) {
    _barrierData = loadPool<Interfaces::Objects::IBarrier>(routineHost(*_gameFactory).resources(),
                                                           _barrierPath, "IBarrier");
    _barrierIteratorFactory = std::make_unique<Iterators::IteratorFactory<BarrierRef>>();
    _barrierIteratorFactory->Data = _barrierData;
    _barrierIteratorFactory->Stream = Helpers::DailyRoad::PoolStream(_barrierPath);
    _barrierShufflingIterator = _barrierIteratorFactory->CreateShufflingIterator();

    _hugeBarrierData = loadPool<Interfaces::Objects::IBarrier>(routineHost(*_gameFactory).resources(),
                                                               _hugeBarriersPath, "IBarrier");
    _hugeBarrierIteratorFactory = std::make_unique<Iterators::IteratorFactory<BarrierRef>>();
    _hugeBarrierIteratorFactory->Data = _hugeBarrierData;
    _hugeBarrierIteratorFactory->Stream = Helpers::DailyRoad::PoolStream(_hugeBarriersPath);
    _hugeBarrierShufflingIterator = _hugeBarrierIteratorFactory->CreateShufflingIterator();

    // An empty pool is logged, not fatal. Without ordinary barriers the routine ends, so huge ones
    // stay away too; without huge ones only that extra step is skipped.
    if (_barrierData.empty())
        engine::log().error("there are no barrier templates under '{}': no barriers will come", _barrierPath);
    if (_hugeBarrierData.empty())
        engine::log().error("there are no huge barrier templates under '{}': no huge barriers will come",
                            _hugeBarriersPath);
}

void BarrierGenerator::handOver(int lane, const BarrierRef& barrier,
                                const std::shared_ptr<Handover>& handover) {
    Interfaces::Objects::IBarrier* tpl = barrier.get();
    if (tpl == nullptr) throw std::runtime_error("a barrier template was released while the level ran");
    // Cleared before queueing, so the position left by the previous barrier cannot end the wait
    // while this one is still in its lane queue.
    handover->initialPosition = glm::vec3(0);
    // The record is shared with the callback, which may run after this routine has been stopped.
    _mainGenerator->Enqueue(lane, tpl,
                            engine::Callback<IDestroyable*>::tracked(this, [this, handover](IDestroyable*) {
                                handover->initialPosition = playerPosition(*_gameFactory);
                            }));
}

bool BarrierGenerator::farEnoughFrom(const Handover& handover) const {
    // Zero means not cloned yet, so the wait goes on however far the player drives.
    if (handover.initialPosition == glm::vec3(0)) return false;
    // The limit itself is still too near: if the player was at (0, 0, 1200) when the clone
    // appeared, z = 1700 gives 500 and fails, while 1701 passes.
    return glm::distance(playerPosition(*_gameFactory), handover.initialPosition) > _saveDistance;
}

engine::Routine BarrierGenerator::generationRoutine() {
    co_await engine::WaitForSeconds{10};
    if (_barrierData.empty()) co_return; // reported when the pool was loaded
    // Each run of the routine makes its own record, so a late callback from a stopped run writes
    // to the old one and cannot disturb the new wait.
    auto handover = std::make_shared<Handover>();
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        bool generateHugeBarrier = false;
        // If a pass yields three barriers, turns 4, 7 and 10 find it used up, refill it and set
        // the flag for a huge barrier.
        if (!_barrierShufflingIterator->HasNext()) {
            _barrierShufflingIterator->Reset();
            generateHugeBarrier = true;
            co_await engine::WaitForEndOfFrame{};
        }
        if (!_mainIterator->HasNext()) {
            _mainIterator->Reset();
            changeIteratorStrategy();
            co_await engine::WaitForEndOfFrame{};
        }
        const BarrierRef barrier = _barrierShufflingIterator->GetNext();
        handOver(_mainIterator->GetNext(), barrier, handover);
        co_await engine::WaitForSeconds{_generatingRate};
        calculateRate();
        // Suspending inside the loop lets the main generator make the clone and the player move
        // on; without it the condition could not change.
        do {
            co_await engine::WaitForEndOfFrame{};
        } while (!farEnoughFrom(*handover));

        if (generateHugeBarrier && !_hugeBarrierData.empty()) {
            if (!_hugeBarrierShufflingIterator->HasNext()) {
                _hugeBarrierShufflingIterator->Reset();
                co_await engine::WaitForEndOfFrame{};
            }
            // The lane is fixed, so _mainIterator is not advanced. Reusing the record makes the
            // next ordinary barrier wait for this huge one as well.
            handOver(kHugeBarrierLane, _hugeBarrierShufflingIterator->GetNext(), handover);
            co_await engine::WaitForSeconds{_generatingRate};
            calculateRate();
            do {
                co_await engine::WaitForEndOfFrame{};
            } while (!farEnoughFrom(*handover));
        }
    }
}

} // namespace Structure::CoreLayer::Generators
