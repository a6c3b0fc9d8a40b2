#include "Structure/CoreLayer/Generators/GiftGenerator.h"

#include "Structure/CoreLayer/Generators/GeneratorSupport.h"
#include "Structure/CoreLayer/Interfaces/Objects/IGiftProgress.h"
#include "Structure/Globals.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Structure::CoreLayer::Generators {

GiftGenerator::GiftGenerator(std::string roadGiftsPath, std::string carGiftsPAth,
                             Interfaces::Controllers::IGameController* gameController,
                             Interfaces::Controllers::GuiControllers::IGuiGiftController* guiGiftController,
                             Interfaces::Controllers::IMainGenerator* mainGenerator, int level)
    : _roadGiftsPath(std::move(roadGiftsPath)), _carGiftsPath(std::move(carGiftsPAth)),
      _gameController(gameController), _guiGiftController(guiGiftController), _mainGenerator(mainGenerator),
      _level(static_cast<float>(std::min(level, Globals::MaxLevel))) {
    if (_gameController == nullptr)
        throw std::invalid_argument("the gift generator needs the game controller");
    // Higher levels drain in larger and more frequent steps. At half of MaxLevel the share is 0.5,
    // giving 1.5 coins every 0.5 seconds; at MaxLevel the clamp holds the interval at 0.25 seconds
    // and the step is 2.
    const float share = _level / static_cast<float>(Globals::MaxLevel);
    _decreaseCoinsRate = std::clamp(1.0f - share, 0.25f, 1.0f);
    _decreaseCoinsValue = share + 1.0f;
}

// The drain routine is hosted by the controller's component but uses this object's members, so it
// must not run on after they are gone.
GiftGenerator::~GiftGenerator() {
    _carRoutine.stop();
    _roadRoutine.stop();
}

// The pool is loaded before the iterator is built from it. Stopping the old routine first keeps a
// repeated start from draining the bar twice as fast.
void GiftGenerator::StartGenerating() {
    loadResources();
    initializeIterators();
    _carRoutine.stop();
    _carRoutine = routineHost(*_gameController).startRoutine(decreaseCoinsProgressRoutine());
}

void GiftGenerator::StopGenerating() {
    if (auto* gui = _guiGiftController.get()) gui->HideProgressBar();
    _gameController->CoinsChangedObservable().remove({this, &GiftGenerator::coinsChanged});
    _gameController->GameFinishedObservable().remove({this, &GiftGenerator::levelFinished});
    _carRoutine.stop();
}

void GiftGenerator::loadResources() {
    _carData = loadPool<Interfaces::Objects::ICarGift>(routineHost(*_gameController).resources(),
                                                       _carGiftsPath, "ICarGift");
    if (_carData.empty())
        engine::log().error("there are no car gift templates under '{}': a full gift bar gives nothing",
                            _carGiftsPath);
}

void GiftGenerator::initializeIterators() {
    // Taken out first so that a second start cannot count every coin twice.
    auto& coins = _gameController->CoinsChangedObservable();
    coins.remove({this, &GiftGenerator::coinsChanged});
    coins.add({this, &GiftGenerator::coinsChanged});
    auto& finished = _gameController->GameFinishedObservable();
    finished.remove({this, &GiftGenerator::levelFinished});
    finished.add({this, &GiftGenerator::levelFinished});
    _carGiftIteratorFactory = std::make_unique<Iterators::IteratorFactory<CarGiftRef>>();
    _carGiftIteratorFactory->Data = _carData;
    _carGiftShufflingIterator = _carGiftIteratorFactory->CreateShufflingIterator();
}

void GiftGenerator::showBarValue(float value) {
    if (auto* gui = _guiGiftController.get()) gui->SetProgressBarValue(value);
}

void GiftGenerator::coinsChanged(int lastValue, int newValue) {
    const int gathered = newValue - lastValue;
    if (gathered < 0 || _giftSpawned) return; // coins spent, or the bar is frozen
    // Coins paid while the run stands still (the finish screen's rewards, an advertisement's) are
    // not gathered on the road: they fill no bar, so no gift is given to a car that cannot drive.
    if (engine::Time::timeScale() == 0) return;
    _coinsCounter += static_cast<float>(gathered);
    showBarValue(_coinsCounter);
    // Even a change of 0 re-arms the delay.
    _decreaseTime = static_cast<float>(engine::Time::time()) + kDrainDelay;
    if (_coinsCounter >= kGiftThreshold) {
        if (auto* audio = _gameController->AudioController())
            audio->PlayCue(Interfaces::Controllers::IAudioController::Cue::GiftBarFull);
        spawnCarGift();
    }
}

engine::Routine GiftGenerator::decreaseCoinsProgressRoutine() {
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        // The counter is tested before the step, so 1 minus 1.5 leaves -0.5 and draining stops
        // there until new coins lift it above zero.
        if (static_cast<float>(engine::Time::time()) > _decreaseTime && _coinsCounter > 0 && !_giftSpawned) {
            _coinsCounter -= _decreaseCoinsValue;
            showBarValue(_coinsCounter);
            co_await engine::WaitForSeconds{_decreaseCoinsRate};
        }
    }
}

void GiftGenerator::spawnCarGift() {
    // Emptied before the pool check, so that without templates the bar starts over instead of
    // trying again at the next coin.
    _coinsCounter = 0;
    showBarValue(0);
    if (_carData.empty()) return; // reported when the pool was loaded; the bar counts again
    // Set before Consume, because a gift may finish inside that call and carGiftConsummed ignores
    // an end while the flag is clear.
    _giftSpawned = true;
    if (!_carGiftShufflingIterator->HasNext()) _carGiftShufflingIterator->Reset();
    const CarGiftRef gift = _carGiftShufflingIterator->GetNext();
    Interfaces::Objects::ICarGift* source = gift.get();
    engine::GameObject* sourceObject = source != nullptr ? source->GetGameObject() : nullptr;
    const auto* player = _gameController->Player();
    engine::GameObject* car = player != nullptr ? player->GetGameObject() : nullptr;
    if (sourceObject == nullptr || car == nullptr) {
        // Each failure path clears the flag; otherwise no gift would be there to report its end
        // and the bar would stay frozen.
        _giftSpawned = false;
        engine::log().error("no car gift was given: {}", sourceObject == nullptr
                                                             ? "the gift template was released"
                                                             : "there is no player car");
        return;
    }
    // Under the car, keeping the offset the gift was authored with.
    engine::GameObject& clone = car->engine().instantiate(*sourceObject, &car->transform());
    auto* carGift = clone.getComponent<Interfaces::Objects::ICarGift>();
    if (carGift == nullptr) {
        _giftSpawned = false;
        engine::log().error("the car gift '{}' lost its gift component when cloned", clone.name());
        return;
    }
    const auto* component = dynamic_cast<const engine::Component*>(carGift);
    // The component's type name is the tally key, with the clone's name as a fallback for a gift
    // that is not a Component.
    _activeGiftKind = component != nullptr ? component->typeName() : clone.name();
    // The handle, the kind and the callback must all be in place before Consume, since
    // carGiftConsummed uses them even when the gift ends at once.
    _activeGift.reset(carGift);
    ++_tally.given[_activeGiftKind];
    carGift->AddConsumingFinishedAction({this, &GiftGenerator::carGiftConsummed});
    carGift->Consume();
    // A gift that could not work ended within Consume; the display has nothing to show then.
    if (_giftSpawned)
        if (auto* gui = _guiGiftController.get()) gui->ShowActiveGift(carGift);
}

void GiftGenerator::levelFinished(bool /*adsRemoved*/, int /*wonGift*/, int /*freeOrAdsGift*/) {
    // The run is over: a gift still at work (given on the last stretch, a fast gift carrying the
    // car over both lines) ends here, as a gift taken out of play does, instead of standing
    // frozen on the finish screen until the next load throws it away.
    if (Interfaces::Objects::ICarGift* gift = _activeGift.get()) gift->Destroy(false);
}

void GiftGenerator::carGiftConsummed() {
    if (!_giftSpawned) return; // one gift, one end
    ++_tally.finished[_activeGiftKind];
    // Read before the handle is reset. A gift that has been released or reports no progress still
    // counts as finished but adds nothing to the destroyed counts.
    if (const auto* progress = dynamic_cast<const Interfaces::Objects::IGiftProgress*>(_activeGift.get()))
        for (const auto& [tag, count] : progress->DestroyedByTag())
            _tally.destroyed[_activeGiftKind][tag] += count;
    _activeGift.reset();
    // Coins count again from here. The counter was zeroed at the spawn, so there is nothing to
    // drain until new ones arrive.
    _giftSpawned = false;
    if (auto* gui = _guiGiftController.get()) gui->ShowProgressBar();
}

} // namespace Structure::CoreLayer::Generators
