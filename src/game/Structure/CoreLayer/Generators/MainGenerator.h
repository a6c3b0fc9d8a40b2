#pragma once
// The per-lane spawn queues. Generators hand it templates and lane numbers; it clones them in
// waves, at most one per lane and all in the same frame, and lets the player travel at least
// `_safeDistance` between waves, so spawned objects stay spaced whatever rates the generators
// run at. Spawning stops for good once less than 3000 units of the level remain.
//
// A plain object owned by the game controller: its routine runs on the controller's scene
// object and it reaches the player through the controller only.

#include "Structure/CoreLayer/Generators/DestroyableData.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IMainGenerator.h"
#include "Structure/CoreLayer/Interfaces/Objects/ILane.h"

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Trackable.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace Structure::CoreLayer::Generators {

class MainGenerator final : public engine::Trackable, public Interfaces::Controllers::IMainGenerator {
public:
    /// A lane queue holds at most this many entries; further requests are dropped.
    static constexpr std::size_t kQueueCapacity = 50;
    /// Below this many remaining units nothing more is cloned.
    static constexpr int kStopRemainingDistance = 3000;

    /// Subscribes to the controller's distance changes; creates no queue and starts nothing.
    MainGenerator(std::vector<engine::Ref<Interfaces::Objects::ILane>> lanes,
                  Interfaces::Controllers::IGameController* gameFacroty);
    ~MainGenerator() override;
    MainGenerator(const MainGenerator&) = delete;
    MainGenerator& operator=(const MainGenerator&) = delete;

    /// Queues a template for lane `LaneId` unless that queue is full. Throws std::logic_error
    /// before StartListening and std::out_of_range for a lane number outside the lanes.
    void
    Enqueue(int LaneId, Interfaces::Helpers::IDestroyable* gameObjec,
            const engine::Callback<Interfaces::Helpers::IDestroyable*>& afterInstantiatingAction) override;
    [[nodiscard]] int LanesLength() const override { return static_cast<int>(_lanes.size()); }
    /// Fresh empty queues (earlier entries are discarded) and a fresh spawn routine.
    void StartListening() override;

private:
    engine::Routine generateRoutine();
    /// Clones one entry at its lane; false when nothing was cloned.
    bool spawn(std::size_t lane, const DestroyableData& entry);
    void distanceChanged(int walked, int total);

    std::vector<engine::Ref<Interfaces::Objects::ILane>> _lanes;
    engine::RoutineHandle _generateRoutine;
    std::vector<std::deque<DestroyableData>> _queueData;
    bool _listening = false;
    float _safeDistance;
    std::mutex _locker; // guards Enqueue, as named; one thread, never contended
    Interfaces::Controllers::IGameController* _gameFactory;
};

} // namespace Structure::CoreLayer::Generators
