#pragma once
// The one in-memory holder of settings row 1: coins, the ads-removed flag and the audio volume.
//
// The in-memory entity is the truth for the whole process. Coin changes reach the database lazily:
// an increase is written only once the count runs more than 20 above the last stored count, and then
// stored 20 ahead; a decrease only once it falls more than 20 below, and then stored exactly. The
// ads flag and the volume are written at once, with the exact coin count.
//
// A reward is stored as a whole the moment it is earned (StoreEarnedCoins), while the finish screen
// still counts it into the shown count step by step: the increases that count it up draw from it and
// write nothing, so a process killed at any moment of the count-up keeps the whole reward.
//
// The lazy writes keep driving cheap; at every resting point (the run pauses, a level ends, the
// scene changes, the window loses focus, the game exits) the game calls FlushCoins, so the stored
// count is the shown count again.

#include "Structure/CoreLayer/Entities/SettingsEntity.h"
#include "Structure/CoreLayer/Interfaces/Repositories/ISettingsRepository.h"

#include <functional>
#include <memory>

namespace Structure::CoreLayer::DatabaseServices {

class SettingsUpdateService {
public:
    /// The instance of the run state at work (CoreLayer/RunSlots.h), created on first call from settings
    /// row 1; throws when that row is missing or unreadable (the next call tries again).
    static SettingsUpdateService& GetInstance();
    /// Whether the run state at work holds the instance (asking does not create it).
    [[nodiscard]] static bool HasInstance();
    /// FlushCoins on the instance if there is one; nothing otherwise (no saved game was opened).
    static void FlushCoinsIfLoaded();

    [[nodiscard]] int GetCoinsCounter() const { return _settingsEntity->CoinsCounter; }
    void IncreaseCoins(int value);
    /// No lower bound: callers test the balance first.
    void DecreaseCoins(int value);
    /// A purchase: spends `value` coins and runs `writeTogether` (the rows the coins pay for) as one
    /// change of the database. The exact coin count is stored with those rows, both or neither; a
    /// crash in between cannot take the coins without what they bought. When `writeTogether` throws,
    /// nothing of it is stored, the coins stay as they were, and the exception goes on to the caller.
    void DecreaseCoinsTogetherWith(int value, const std::function<void()>& writeTogether);
    /// Stores `value` earned coins at once, on top of the in-memory count; the increases that follow
    /// count them into the in-memory count without writing them again.
    void StoreEarnedCoins(int value);
    /// Counts what is left of the earned coins into the in-memory count at once (the count-up was cut
    /// short); nothing is written, it is stored already.
    void SettleEarnedCoins();
    /// Earned coins stored but not counted into the in-memory count yet.
    [[nodiscard]] int EarnedNotCounted() const { return _earnedNotCounted; }
    /// Writes the settings again when their last write did not reach the file (a write point).
    static void RetryUnsaved();
    /// A write that included the settings did not reach the file after all (its transaction could
    /// not commit): they are written again at the next write point.
    void MarkUnsaved();
    /// Writes the exact coin count, and the lazy writes count on from it.
    void FlushCoins();
    void RemoveAds();
    [[nodiscard]] bool IsAdsRemoved() const { return _settingsEntity->AdsRemoved; }
    void SetAudioVolume(float AudioVolume);
    [[nodiscard]] float GetAudioVolume() const { return _settingsEntity->AudioVolume; }

private:
    SettingsUpdateService();

    std::shared_ptr<Interfaces::Repositories::ISettingsRepository> _settingsRepository;
    std::shared_ptr<Entities::SettingsEntity> _settingsEntity;
    int _coinsCounterInDatabase = 0;
    int _earnedNotCounted = 0;

    bool _unsaved = false;

    /// Writes a copy of the settings and reports it (SaveReport); true when it reached the file.
    bool Write(const std::shared_ptr<Entities::SettingsEntity>& stored);
    /// What the database should hold for the in-memory state: the count and the earned rest.
    [[nodiscard]] std::shared_ptr<Entities::SettingsEntity> StoredCopy() const;
};

} // namespace Structure::CoreLayer::DatabaseServices
