#pragma once
// The gift bar. Coins the player gathers fill it; at 100 the next car gift is cloned onto the
// player's car and consumed at once, and the bar stays frozen at 0 (ignoring coins) until the
// gift reports that it has finished. While no coins come in, the bar drains, faster at higher
// levels. The bar is not clamped at 0: the last drain step may leave it a little below.
//
// Road gifts (handed to the main generator instead of cloned onto the car) are kept as dormant
// fields only: nothing loads, times or spawns them.

#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiGiftController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGenerator.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IMainGenerator.h"
#include "Structure/CoreLayer/Interfaces/Objects/ICarGift.h"
#include "Structure/CoreLayer/Interfaces/Objects/IRoadGift.h"
#include "Structure/CoreLayer/Iterators/IIterator.h"
#include "Structure/CoreLayer/Iterators/IteratorFactory.h"

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Trackable.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Structure::CoreLayer::Generators {

class GiftGenerator final : public engine::Trackable, public Interfaces::Controllers::IGenerator {
public:
    /// The bar value that gives a car gift.
    static constexpr float kGiftThreshold = 100;
    /// Seconds without coins before the bar starts to drain.
    static constexpr float kDrainDelay = 0.5f;

    /// Keeps the arguments and computes the drain step and rate from the level (capped at
    /// Globals::MaxLevel); loads nothing and starts nothing.
    GiftGenerator(std::string roadGiftsPath, std::string carGiftsPAth,
                  Interfaces::Controllers::IGameController* gameController,
                  Interfaces::Controllers::GuiControllers::IGuiGiftController* guiGiftController,
                  Interfaces::Controllers::IMainGenerator* mainGenerator, int level);
    ~GiftGenerator() override;
    GiftGenerator(const GiftGenerator&) = delete;
    GiftGenerator& operator=(const GiftGenerator&) = delete;

    /// Loads the car gifts, listens to coin changes and (re)starts the drain routine.
    void StartGenerating() override;
    /// Hides the bar, stops listening to coins and stops the drain routine.
    void StopGenerating() override;

    /// What the car gifts of this run did, by gift kind (the gift's component type).
    struct GiftTally {
        std::map<std::string, int> given;
        std::map<std::string, int> finished;
        /// What each kind destroyed, by the tag of what it hit.
        std::map<std::string, std::map<std::string, int>> destroyed;
    };
    [[nodiscard]] const GiftTally& Tally() const { return _tally; }
    /// The car gift working now (nullptr when none).
    [[nodiscard]] Interfaces::Objects::ICarGift* ActiveGift() const { return _activeGift.get(); }

private:
    using CarGiftRef = engine::Ref<Interfaces::Objects::ICarGift>;
    using RoadGiftRef = engine::Ref<Interfaces::Objects::IRoadGift>;

    void loadResources();
    void initializeIterators();
    void coinsChanged(int lastValue, int newValue);
    engine::Routine decreaseCoinsProgressRoutine();
    void spawnCarGift();
    void carGiftConsummed();
    void levelFinished(bool adsRemoved, int wonGift, int freeOrAdsGift);
    void showBarValue(float value);

    std::string _roadGiftsPath;
    std::string _carGiftsPath;
    Interfaces::Controllers::IGameController* _gameController;
    std::vector<CarGiftRef> _carData;
    std::vector<RoadGiftRef> _roadData;
    std::unique_ptr<Iterators::IteratorFactory<CarGiftRef>> _carGiftIteratorFactory;
    std::unique_ptr<Iterators::IteratorFactory<RoadGiftRef>> _roadGiftIteratorFactory;
    std::unique_ptr<Iterators::IIterator<CarGiftRef>> _carGiftShufflingIterator;
    std::unique_ptr<Iterators::IIterator<RoadGiftRef>> _roadGiftShufflingIterator;
    /// Game time after which the bar may drain.
    float _decreaseTime = 0;
    /// The bar: coins gathered towards the next car gift.
    float _coinsCounter = 0;
    /// A car gift is running; the bar is frozen.
    bool _giftSpawned = false;
    float _roadGiftTimmer = 0;
    float _roadGiftThreshold = 20;
    engine::Ref<Interfaces::Controllers::GuiControllers::IGuiGiftController> _guiGiftController;
    Interfaces::Controllers::IMainGenerator* _mainGenerator;
    engine::RoutineHandle _carRoutine;
    engine::RoutineHandle _roadRoutine;
    float _level;
    CarGiftRef _activeGift;
    std::string _activeGiftKind;
    GiftTally _tally;
    /// How much one drain step takes off the bar.
    float _decreaseCoinsValue;
    /// Seconds of game time between drain steps.
    float _decreaseCoinsRate;
};

} // namespace Structure::CoreLayer::Generators
