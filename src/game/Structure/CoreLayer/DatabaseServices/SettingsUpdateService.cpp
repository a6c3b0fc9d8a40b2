#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"

#include "Structure/CoreLayer/DatabaseServices/GameTypeUpdateService.h"
#include "Structure/CoreLayer/DatabaseServices/SaveReport.h"
#include "Structure/CoreLayer/Helpers/Saturating.h"
#include "Structure/CoreLayer/RunSlots.h"
#include "Structure/DataFiles.h"
#include "Structure/Globals.h"
#include "Structure/WriteGroup.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

namespace Structure::CoreLayer::DatabaseServices {

namespace {
constexpr int kSettingsId = 1;
constexpr int kLazyStep = 20;

// Coin sums saturate instead of overflowing: a counter is never worth undefined behaviour.
using Helpers::Saturated;
} // namespace

SettingsUpdateService::SettingsUpdateService() : _settingsRepository(Globals::GetSettingsRepository()) {
    _settingsEntity = _settingsRepository->GetById(kSettingsId);
    if (!_settingsEntity)
        throw std::runtime_error("settings row " + std::to_string(kSettingsId) +
                                 " is missing from the database file '" + DataFiles::DatabaseFile() + "'");
    _coinsCounterInDatabase = _settingsEntity->CoinsCounter;
}

SettingsUpdateService& SettingsUpdateService::GetInstance() {
    std::unique_ptr<SettingsUpdateService>& instance = CoreLayer::CoreRunSlot::atWork().settingsService;
    if (!instance) instance.reset(new SettingsUpdateService());
    return *instance;
}

std::shared_ptr<Entities::SettingsEntity> SettingsUpdateService::StoredCopy() const {
    auto stored = std::make_shared<Entities::SettingsEntity>(*_settingsEntity);
    stored->CoinsCounter = Helpers::SaturatedSum(_settingsEntity->CoinsCounter, _earnedNotCounted);
    return stored;
}

bool SettingsUpdateService::Write(const std::shared_ptr<Entities::SettingsEntity>& stored) {
    const bool ok = SaveReport::Save([&] { _settingsRepository->Update(stored); });
    _unsaved = !ok;
    if (ok) GameTypeUpdateService::RetryUnsaved(); // a write point for the level too
    return ok;
}

bool SettingsUpdateService::HasInstance() {
    return CoreLayer::CoreRunSlot::atWork().settingsService != nullptr;
}

void SettingsUpdateService::RetryUnsaved() {
    const std::unique_ptr<SettingsUpdateService>& instance = CoreLayer::CoreRunSlot::atWork().settingsService;
    if (!instance || !instance->_unsaved) return;
    auto stored = instance->StoredCopy();
    if (SaveReport::Save([&] { instance->_settingsRepository->Update(stored); })) {
        instance->_unsaved = false;
        instance->_coinsCounterInDatabase = stored->CoinsCounter;
    }
}

void SettingsUpdateService::MarkUnsaved() {
    _unsaved = true;
    // The stored count is the one before: the count-up's increases write again past it.
    _coinsCounterInDatabase = std::min(_coinsCounterInDatabase, _settingsEntity->CoinsCounter);
}

void SettingsUpdateService::StoreEarnedCoins(int value) {
    if (value <= 0) return;
    _earnedNotCounted = Helpers::SaturatedSum(_earnedNotCounted, value);
    auto stored = StoredCopy();
    // Not kept: the cache stays below the count, so the next increase writes again.
    if (Write(stored)) _coinsCounterInDatabase = std::max(_coinsCounterInDatabase, stored->CoinsCounter);
}

void SettingsUpdateService::SettleEarnedCoins() {
    _settingsEntity->CoinsCounter = Helpers::SaturatedSum(_settingsEntity->CoinsCounter, _earnedNotCounted);
    _earnedNotCounted = 0;
}

void SettingsUpdateService::IncreaseCoins(int value) {
    if (value > 0) _earnedNotCounted -= std::min(value, _earnedNotCounted);
    _settingsEntity->CoinsCounter = Saturated(std::int64_t{_settingsEntity->CoinsCounter} + value);
    if (std::int64_t{_settingsEntity->CoinsCounter} <= std::int64_t{_coinsCounterInDatabase} + kLazyStep)
        return;
    // Stored 20 ahead of the count in memory. A write that is not kept leaves the cache as it was,
    // so the next coin tries again.
    auto stored = StoredCopy();
    stored->CoinsCounter = Saturated(std::int64_t{stored->CoinsCounter} + kLazyStep);
    if (Write(stored)) _coinsCounterInDatabase = stored->CoinsCounter;
}

void SettingsUpdateService::DecreaseCoins(int value) {
    _settingsEntity->CoinsCounter = Saturated(std::int64_t{_settingsEntity->CoinsCounter} - value);
    if (std::int64_t{_settingsEntity->CoinsCounter} >= std::int64_t{_coinsCounterInDatabase} - kLazyStep)
        return;
    auto stored = StoredCopy();
    if (Write(stored)) _coinsCounterInDatabase = stored->CoinsCounter;
}

void SettingsUpdateService::DecreaseCoinsTogetherWith(int value, const std::function<void()>& writeTogether) {
    const int before = _settingsEntity->CoinsCounter;
    _settingsEntity->CoinsCounter = Saturated(std::int64_t{before} - value);
    const auto stored = StoredCopy();
    bool kept = false;
    try {
        kept = SaveReport::Save([&] {
            WriteGroup transaction;
            _settingsRepository->Update(stored);
            if (writeTogether) writeTogether();
            transaction.Commit();
        });
    } catch (...) {
        _settingsEntity->CoinsCounter = before; // the transaction takes the stored count back too
        throw;
    }
    if (!kept) {
        // Nothing of it reached the file: the coins are not spent either.
        _settingsEntity->CoinsCounter = before;
        throw std::runtime_error("the purchase could not be saved: " + SaveReport::Reason());
    }
    _coinsCounterInDatabase = stored->CoinsCounter;
    _unsaved = false;
}

// Written whatever the lazy cache says: the volume and ads writes store the exact count without
// moving the cache, so the cache alone cannot tell whether the row holds the count.
void SettingsUpdateService::FlushCoins() {
    auto stored = StoredCopy(); // the count, and any reward stored but not counted up yet
    if (Write(stored)) _coinsCounterInDatabase = stored->CoinsCounter;
}

void SettingsUpdateService::FlushCoinsIfLoaded() {
    if (const auto& instance = CoreLayer::CoreRunSlot::atWork().settingsService) instance->FlushCoins();
}

void SettingsUpdateService::RemoveAds() {
    _settingsEntity->AdsRemoved = true;
    (void)Write(StoredCopy());
}

void SettingsUpdateService::SetAudioVolume(float AudioVolume) {
    _settingsEntity->AudioVolume = AudioVolume;
    (void)Write(StoredCopy());
}

} // namespace Structure::CoreLayer::DatabaseServices
