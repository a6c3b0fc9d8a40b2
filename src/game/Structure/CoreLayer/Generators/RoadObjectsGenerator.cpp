/*
 * Paces a generator and rotates its lane orders; the routine that hands over templates comes from
 * the derived class through generationRoutine(). Distance events update the covered share of the
 * level, calculateRate turns that share into a waiting time, and changeIteratorStrategy points
 * `_mainIterator` at another prepared order. StartGenerating must run first, because the iterators
 * don't exist before it.
 */
#include "Structure/CoreLayer/Generators/RoadObjectsGenerator.h"

#include "Structure/CoreLayer/Generators/GeneratorSupport.h"
#include "Structure/CoreLayer/Helpers/DailyRoad.h"
#include "Structure/Globals.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

namespace Structure::CoreLayer::Generators {

RoadObjectsGenerator::RoadObjectsGenerator(Interfaces::Controllers::IGameController* gameFactory,
                                           Interfaces::Controllers::IMainGenerator* mainGenerator, int level,
                                           Pace pace, const std::string& pool)
    : _gameFactory(gameFactory), _mainGenerator(mainGenerator), _verySlow(pace.verySlow), _slow(pace.slow),
      _fast(pace.fast), _veryFast(pace.veryFast),
      _level(static_cast<float>(std::min(level, Globals::MaxLevel))),
      _generationRateInitialConstant(pace.initialConstant),
      _lanesStream(Helpers::DailyRoad::PoolStream("lanes of " + pool)), _perLevel(pace.perLevel) {
    // Both pointers are kept raw and used later without a null check, so a missing one has to fail
    // here.
    if (_gameFactory == nullptr || _mainGenerator == nullptr)
        throw std::invalid_argument("a generator needs the game controller and the main generator");
    if (level < 1)
        throw std::invalid_argument("a generator needs a level of at least 1, not " + std::to_string(level));
    // The receiver is tracked: once this generator is gone the entry is skipped and dropped.
    _gameFactory->DistanceChangedObservable().add({this, &RoadObjectsGenerator::distanceChangedAction});
}

RoadObjectsGenerator::~RoadObjectsGenerator() {
    // The routine is hosted by the controller's object, so without this stop it could resume on a
    // destroyed generator.
    _routine.stop();
}

void RoadObjectsGenerator::StartGenerating() {
    // Runs before the routine is created, since `_mainIterator` is null until the orders are
    // built.
    initialize();
    // Ends a routine from an earlier start, so a second call doesn't leave two handing over
    // templates.
    _routine.stop();
    _routine = routineHost(*_gameFactory).startRoutine(generationRoutine());
}

void RoadObjectsGenerator::StopGenerating() {
    _routine.stop();
}

void RoadObjectsGenerator::initialize() {
    // Four lanes give the numbers 0, 1, 2, 3; a negative count is clamped before the cast to an
    // unsigned size.
    _lanesIndexes.resize(static_cast<std::size_t>(std::max(0, _mainGenerator->LanesLength())));
    std::iota(_lanesIndexes.begin(), _lanesIndexes.end(), 0);
    _lanesIndexesIteratorFactory = std::make_unique<Iterators::IteratorFactory<int>>();
    _lanesIndexesIteratorFactory->Data = _lanesIndexes;
    _lanesIndexesIteratorFactory->Stream = _lanesStream;
    _shufflingIterator = _lanesIndexesIteratorFactory->CreateShufflingIterator();
    _straightIterator = _lanesIndexesIteratorFactory->CreateStraightIterator();
    _oddOnlyIterator = _lanesIndexesIteratorFactory->CreateOddOnlyIterator();
    _evenOnlyIterator = _lanesIndexesIteratorFactory->CreateEvenOnlyIterator();
    _centerStartIterator = _lanesIndexesIteratorFactory->CreateStartingFromCenter();
    _edgesStartIterator = _lanesIndexesIteratorFactory->CreateStartingFromEdges();
    _mainIterator = _straightIterator.get();
}

void RoadObjectsGenerator::distanceChangedAction(int walkedDistance, int totalDistance) {
    // Divided as doubles because integer division would stay 0 until the last unit.
    _distanceRatio =
        static_cast<float>(static_cast<double>(walkedDistance) / static_cast<double>(totalDistance));
    if (totalDistance - walkedDistance <= kStopRemainingDistance) {
        StopGenerating();
        // Names the same receiver and method as the constructor's subscription, which is how the
        // entry is identified.
        _gameFactory->DistanceChangedObservable().remove(
            {this, &RoadObjectsGenerator::distanceChangedAction});
    }
}

void RoadObjectsGenerator::calculateRate() {
    _generatingRate = _generationRateInitialConstant;
    // Longest waits at the start and the end of a level, shortest between 60 and 70 percent.
    float tier = _verySlow;
    if (_distanceRatio <= 0.2f) {
        tier = _verySlow;
    } else if (_distanceRatio <= 0.4f) { // NOLINT(bugprone-branch-clone): a table of tiers
        tier = _slow;
    } else if (_distanceRatio <= 0.6f) {
        tier = _fast;
    } else if (_distanceRatio <= 0.7f) {
        tier = _veryFast;
    } else if (_distanceRatio <= 0.8f) {
        tier = _slow;
    }
    // With a constant of 1, a tier of 6 and level 3, the rate is 3 seconds when divided by level
    // and 7 otherwise. Ratios above 0.8 match no branch and keep the very slow tier.
    _generatingRate = _generationRateInitialConstant + (_perLevel ? tier / _level : tier);
}

void RoadObjectsGenerator::changeIteratorStrategy() {
    // The counter runs 1 to 29 and wraps to 0, which is straight again. In a full cycle straight
    // thus gets six passes (0 to 5), the next four orders five each, and shuffling four (26 to
    // 29).
    _changeStrategyFlag = std::fmod(_changeStrategyFlag + 1.0f, 30.0f);
    if (_changeStrategyFlag <= 5) {
        _mainIterator = _straightIterator.get();
    } else if (_changeStrategyFlag <= 10) {
        _mainIterator = _centerStartIterator.get();
    } else if (_changeStrategyFlag <= 15) {
        _mainIterator = _edgesStartIterator.get();
    } else if (_changeStrategyFlag <= 20) {
        _mainIterator = _oddOnlyIterator.get();
    } else if (_changeStrategyFlag <= 25) {
        _mainIterator = _evenOnlyIterator.get();
    } else {
        _mainIterator = _shufflingIterator.get();
    }
}

} // namespace Structure::CoreLayer::Generators
