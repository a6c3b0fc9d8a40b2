#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"

#include "Structure/Globals.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"

#include <climits>
#include <cstdint>
#include <stdexcept>

namespace Structure::CoreLayer::DatabaseServices {

std::unique_ptr<SettingsUpdateService> SettingsUpdateService::_instance;

namespace {
constexpr int kSettingsId = 1;
constexpr int kLazyStep = 20;

// Coin sums saturate instead of overflowing: a counter is never worth undefined behaviour.
int Saturated(std::int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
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

void SettingsUpdateService::IncreaseCoins(int value) {
    _settingsEntity->CoinsCounter = Saturated(std::int64_t{_settingsEntity->CoinsCounter} + value);
    if (std::int64_t{_settingsEntity->CoinsCounter} <= std::int64_t{_coinsCounterInDatabase} + kLazyStep)
        return;
    // Stored 20 ahead of the count in memory.
    auto stored = std::make_shared<Entities::SettingsEntity>(*_settingsEntity);
    stored->CoinsCounter = Saturated(std::int64_t{_settingsEntity->CoinsCounter} + kLazyStep);
    _coinsCounterInDatabase = stored->CoinsCounter;
    _settingsRepository->Update(stored);
}

void SettingsUpdateService::DecreaseCoins(int value) {
    _settingsEntity->CoinsCounter = Saturated(std::int64_t{_settingsEntity->CoinsCounter} - value);
    if (std::int64_t{_settingsEntity->CoinsCounter} >= std::int64_t{_coinsCounterInDatabase} - kLazyStep)
        return;
    auto stored = std::make_shared<Entities::SettingsEntity>(*_settingsEntity);
    _coinsCounterInDatabase = _settingsEntity->CoinsCounter;
    _settingsRepository->Update(stored);
}

void SettingsUpdateService::DecreaseCoinsTogetherWith(int value, const std::function<void()>& writeTogether) {
    const int before = _settingsEntity->CoinsCounter;
    InfraStructureLayer::Database::SqliteDatabase::SqliteTransaction transaction;
    _settingsEntity->CoinsCounter = Saturated(std::int64_t{before} - value);
    try {
        _settingsRepository->Update(std::make_shared<Entities::SettingsEntity>(*_settingsEntity));
        if (writeTogether) writeTogether();
    } catch (...) {
        _settingsEntity->CoinsCounter = before; // the transaction takes the stored count back too
        throw;
    }
    transaction.Commit();
    _coinsCounterInDatabase = _settingsEntity->CoinsCounter;
}

void SettingsUpdateService::RemoveAds() {
    _settingsEntity->AdsRemoved = true;
    _settingsRepository->Update(_settingsEntity);
}

void SettingsUpdateService::SetAudioVolume(float AudioVolume) {
    _settingsEntity->AudioVolume = AudioVolume;
    _settingsRepository->Update(_settingsEntity);
}

} // namespace Structure::CoreLayer::DatabaseServices
