#include "Structure/CoreLayer/Generators/MainGenerator.h"

#include "Structure/CoreLayer/Generators/GeneratorSupport.h"

#include "engine/Log.h"

#include <glm/glm.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace Structure::CoreLayer::Generators {

using Interfaces::Helpers::IDestroyable;

MainGenerator::MainGenerator(std::vector<engine::Ref<Interfaces::Objects::ILane>> lanes,
                             Interfaces::Controllers::IGameController* gameFacroty)
    : _lanes(std::move(lanes)), _safeDistance(200), _gameFactory(gameFacroty) {
    if (_gameFactory == nullptr) throw std::invalid_argument("MainGenerator needs the game controller");
    // The receiver is tracked: once this generator is gone the entry is skipped and dropped.
    _gameFactory->DistanceChangedObservable().add({this, &MainGenerator::distanceChanged});
}

MainGenerator::~MainGenerator() {
    _generateRoutine.stop();
}

void MainGenerator::StartListening() {
    _queueData.assign(_lanes.size(), {});
    _listening = true;
    _generateRoutine.stop();
    _generateRoutine = routineHost(*_gameFactory).startRoutine(generateRoutine());
}

void MainGenerator::Enqueue(int LaneId, IDestroyable* gameObjec,
                            const engine::Callback<IDestroyable*>& afterInstantiatingAction) {
    const std::scoped_lock lock(_locker); // Enqueue is named as locked; one thread, never contended
    if (!_listening)
        throw std::logic_error("Enqueue before StartListening: the lane queues do not exist yet");
    if (LaneId < 0 || LaneId >= LanesLength())
        throw std::out_of_range("Enqueue on lane " + std::to_string(LaneId) + " of a road with " +
                                std::to_string(LanesLength()) + " lanes");
    auto& queue = _queueData[static_cast<std::size_t>(LaneId)];
    if (queue.size() >= kQueueCapacity) return;
    queue.push_back(DestroyableData{engine::Ref<IDestroyable>(gameObjec), afterInstantiatingAction});
}

bool MainGenerator::spawn(std::size_t lane, const DestroyableData& entry) {
    Interfaces::Objects::ILane* target = _lanes[lane].get();
    IDestroyable* destroyable = entry.Destroyable.get();
    if (target == nullptr || destroyable == nullptr) {
        engine::log().warn("lane {}: {} is gone, the queued spawn is skipped", lane,
                           target == nullptr ? "the lane" : "the template");
        return false;
    }
    // One faulty template must not end the spawn routine and with it all generation.
    try {
        target->Generate(destroyable, entry.AfterInstantiatingAction);
        return true;
    } catch (const std::exception& e) {
        engine::log().error("lane {}: spawning failed: {}", lane, e.what());
        return false;
    }
}

engine::Routine MainGenerator::generateRoutine() {
    // The level starts paused, so this lasts until play begins.
    co_await engine::WaitForSeconds{1};
    // The player's position at the last clone; the origin until something is cloned.
    glm::vec3 lastSpawn{0};
    float measured = 0;
    for (;;) {
        for (std::size_t i = 0; i < _queueData.size(); ++i) {
            auto& queue = _queueData[i];
            if (queue.empty()) continue;
            const DestroyableData entry = std::move(queue.front());
            queue.pop_front();
            if (spawn(i, entry)) lastSpawn = playerPosition(*_gameFactory);
        }
        measured = glm::distance(lastSpawn, playerPosition(*_gameFactory));
        while (measured < _safeDistance) {
            measured = glm::distance(lastSpawn, playerPosition(*_gameFactory));
            co_await engine::WaitForEndOfFrame{};
        }
        co_await engine::WaitForEndOfFrame{};
    }
}

void MainGenerator::distanceChanged(int walked, int total) {
    // The level's end area stays free of new objects; queued entries are never cloned.
    if (total - walked < kStopRemainingDistance) _generateRoutine.stop();
}

} // namespace Structure::CoreLayer::Generators
