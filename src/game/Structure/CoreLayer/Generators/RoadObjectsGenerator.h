#pragma once
// What the barrier, enemy and fighting enemy generators share: the pace (a rate that follows the
// level and the share of the level already covered), the six lane orders that take turns on a
// 30-pass cycle, and the self-stop 1000 units before the level's end.
//
// Each generator hands templates to the main generator from a routine on the game controller's
// scene object; the routine and the distance subscription never outlive the generator.

#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGenerator.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IMainGenerator.h"
#include "Structure/CoreLayer/Iterators/IIterator.h"
#include "Structure/CoreLayer/Iterators/IteratorFactory.h"

#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Trackable.h"

#include <memory>
#include <string>
#include <vector>

namespace Structure::CoreLayer::Generators {

class RoadObjectsGenerator : public engine::Trackable, public Interfaces::Controllers::IGenerator {
public:
    /// At this many remaining units or fewer the generator stops and unsubscribes for good.
    static constexpr int kStopRemainingDistance = 1000;

    ~RoadObjectsGenerator() override;
    RoadObjectsGenerator(const RoadObjectsGenerator&) = delete;
    RoadObjectsGenerator& operator=(const RoadObjectsGenerator&) = delete;

    /// Fresh lane orders (straight first) and a fresh routine; the strategy counter, the template
    /// cursors and the rate carry over.
    void StartGenerating() override;
    void StopGenerating() override;

protected:
    /// The rate terms of one generator kind.
    struct Pace {
        float initialConstant;
        float verySlow, slow, fast, veryFast;
        /// Whether the tier term is divided by the level.
        bool perLevel;
    };

    /// Throws std::invalid_argument for a missing controller or main generator or a level below 1
    /// (the rate divides by it). `pool` names what this generator puts on the road (its resource
    /// path): on the daily road its lane orders draw from a stream of their own, seeded by the day
    /// and that name.
    RoadObjectsGenerator(Interfaces::Controllers::IGameController* gameFactory,
                         Interfaces::Controllers::IMainGenerator* mainGenerator, int level, Pace pace,
                         const std::string& pool);

    virtual engine::Routine generationRoutine() = 0;

    /// `_generatingRate` from the tier of `_distanceRatio`.
    void calculateRate();
    /// Called when the lane order in use is used up (and reset): the next order of the cycle.
    void changeIteratorStrategy();

    Interfaces::Controllers::IGameController* _gameFactory;
    Interfaces::Controllers::IMainGenerator* _mainGenerator;
    float _verySlow;
    float _slow;
    float _fast;
    float _veryFast;
    float _distanceRatio = 0;
    float _level;
    /// Seconds of game time waited after each hand-over; 0 until first computed.
    float _generatingRate = 0;
    float _generationRateInitialConstant;
    engine::RoutineHandle _routine;
    std::unique_ptr<Iterators::IteratorFactory<int>> _lanesIndexesIteratorFactory;
    std::unique_ptr<Iterators::IIterator<int>> _shufflingIterator;
    std::unique_ptr<Iterators::IIterator<int>> _straightIterator;
    std::unique_ptr<Iterators::IIterator<int>> _centerStartIterator;
    std::unique_ptr<Iterators::IIterator<int>> _edgesStartIterator;
    std::unique_ptr<Iterators::IIterator<int>> _evenOnlyIterator;
    std::unique_ptr<Iterators::IIterator<int>> _oddOnlyIterator;
    /// One of the six above.
    Iterators::IIterator<int>* _mainIterator = nullptr;
    float _changeStrategyFlag = 0;
    std::vector<int> _lanesIndexes;

private:
    void initialize();
    /// Where the shuffled lane orders draw (nullptr: the shared generator); one stream for the
    /// generator's whole life, so a new start of generating goes on with it.
    std::shared_ptr<engine::RandomStream> _lanesStream;
    void distanceChangedAction(int walkedDistance, int totalDistance);

    bool _perLevel;
};

} // namespace Structure::CoreLayer::Generators
