#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"

#include "Structure/CoreLayer/Helpers/Saturating.h"
#include "Structure/Globals.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

namespace Structure::CoreLayer::DatabaseServices {

std::unique_ptr<SettingsUpdateService> SettingsUpdateService::_instance;

namespace {
constexpr int kSettingsId = 1;
constexpr int kLazyStep = 20;

// Coin sums saturate instead of overflowing: a counter is never worth undefined behaviour.
using Helpers::Saturated;
} // namespace

SettingsUpdateService::SettingsUpdateService() : _settingsRepository(Globals::GetSettingsRepository()) {
    _settingsEntity = _settingsRepository->GetById(kSettingsId);
    if (!_settingsEntity)
        throw std::runtime_error(
            "settings row " + std::to_string(kSettingsId) + " is missing from the database file '" +
            InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext::DatabaseFilePath() + "'");
    _coinsCounterInDatabase = _settingsEntity->CoinsCounter;
}

SettingsUpdateService& SettingsUpdateService::GetInstance() {
    if (!_instance) _instance.reset(new SettingsUpdateService());
    return *_instance;
}

void SettingsUpdateService::ResetInstance() {
    _instance.reset();
}

std::shared_ptr<Entities::SettingsEntity> SettingsUpdateService::StoredCopy() const {
    auto stored = std::make_shared<Entities::SettingsEntity>(*_settingsEntity);
    stored->CoinsCounter = Helpers::SaturatedSum(_settingsEntity->CoinsCounter, _earnedNotCounted);
    return stored;
}

void SettingsUpdateService::StoreEarnedCoins(int value) {
    if (value <= 0) return;
    _earnedNotCounted = Helpers::SaturatedSum(_earnedNotCounted, value);
    auto stored = StoredCopy();
    _coinsCounterInDatabase = std::max(_coinsCounterInDatabase, stored->CoinsCounter);
    _settingsRepository->Update(stored);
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
    // Stored 20 ahead of the count in memory.
    auto stored = StoredCopy();
    stored->CoinsCounter = Saturated(std::int64_t{stored->CoinsCounter} + kLazyStep);
    _coinsCounterInDatabase = stored->CoinsCounter;
    _settingsRepository->Update(stored);
}

void SettingsUpdateService::DecreaseCoins(int value) {
    _settingsEntity->CoinsCounter = Saturated(std::int64_t{_settingsEntity->CoinsCounter} - value);
    if (std::int64_t{_settingsEntity->CoinsCounter} >= std::int64_t{_coinsCounterInDatabase} - kLazyStep)
        return;
    auto stored = StoredCopy();
    _coinsCounterInDatabase = stored->CoinsCounter;
    _settingsRepository->Update(stored);
}

void SettingsUpdateService::DecreaseCoinsTogetherWith(int value, const std::function<void()>& writeTogether) {
    const int before = _settingsEntity->CoinsCounter;
    InfraStructureLayer::Database::SqliteDatabase::SqliteTransaction transaction;
    _settingsEntity->CoinsCounter = Saturated(std::int64_t{before} - value);
    const auto stored = StoredCopy();
    try {
        _settingsRepository->Update(stored);
        if (writeTogether) writeTogether();
    } catch (...) {
        _settingsEntity->CoinsCounter = before; // the transaction takes the stored count back too
        throw;
    }
    transaction.Commit();
    _coinsCounterInDatabase = stored->CoinsCounter;
}

void SettingsUpdateService::RemoveAds() {
    _settingsEntity->AdsRemoved = true;
    _settingsRepository->Update(StoredCopy());
}

void SettingsUpdateService::SetAudioVolume(float AudioVolume) {
    _settingsEntity->AudioVolume = AudioVolume;
    _settingsRepository->Update(StoredCopy());
}

} // namespace Structure::CoreLayer::DatabaseServices
