#pragma once
// Barriers, one at a time: each is handed over only after the previous one has been cloned and
// the player has gone more than `_saveDistance` beyond where it was at that moment. The first
// barrier of every pass through the pool but the first is followed by a huge barrier on lane 2.

#include "Structure/CoreLayer/Generators/RoadObjectsGenerator.h"
#include "Structure/CoreLayer/Interfaces/Objects/IBarrier.h"

#include "engine/Ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Structure::CoreLayer::Generators {

class BarrierGenerator final : public RoadObjectsGenerator {
public:
    /// The lane of every huge barrier.
    static constexpr int kHugeBarrierLane = 2;

    /// Loads both pools (templates without an IBarrier are logged and left out) and subscribes to
    /// the controller's distance changes.
    BarrierGenerator(std::string barrierPath, std::string hugeBarriersPath,
                     Interfaces::Controllers::IGameController* gameFactory,
                     Interfaces::Controllers::IMainGenerator* mainGenerator, int level);

private:
    using BarrierRef = engine::Ref<Interfaces::Objects::IBarrier>;
    /// The player's position when the barrier handed over last was cloned; zero until then.
    struct Handover {
        glm::vec3 initialPosition{0};
    };

    engine::Routine generationRoutine() override;
    /// Hands one template over and arranges for `handover` to learn where the player was when
    /// it was cloned. Throws std::runtime_error for a template that has been released.
    void handOver(int lane, const BarrierRef& barrier, const std::shared_ptr<Handover>& handover);
    [[nodiscard]] bool farEnoughFrom(const Handover& handover) const;

    std::string _barrierPath;
    std::string _hugeBarriersPath;
    std::vector<BarrierRef> _barrierData;
    std::vector<BarrierRef> _hugeBarrierData;
    std::unique_ptr<Iterators::IteratorFactory<BarrierRef>> _barrierIteratorFactory;
    std::unique_ptr<Iterators::IIterator<BarrierRef>> _barrierShufflingIterator;
    std::unique_ptr<Iterators::IteratorFactory<BarrierRef>> _hugeBarrierIteratorFactory;
    std::unique_ptr<Iterators::IIterator<BarrierRef>> _hugeBarrierShufflingIterator;
    float _saveDistance = 500;
};

} // namespace Structure::CoreLayer::Generators
