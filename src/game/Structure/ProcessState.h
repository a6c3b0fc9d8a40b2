#pragma once
// The one owner of the game's process-wide state: what survives scene loads and lives as long as
// the process (or as long as a test).
//
// The app creates one for its run and every test fixture one per test; a new one starts from
// nothing (no connection, no update services, playing count 1, no explosion pool, no loading bar).
// The statics the rest of the game names (SqliteDataContext's connection,
// SettingsUpdateService::GetInstance, GameTypeUpdateService::GetInstance, Globals::PlayingCount,
// ExplosionController's pool, DatabaseManager::loadingBar, DataBaseSeeder's repositories) keep
// their names and forward to the current owner; so do SaveReport's counts, the data context's
// journal and grouping switches, StartupReport's recorded failure and DailyRoad's mode and day. Creating an
// owner makes it current until it goes, then the one before it is current again (owners nest, last made first
// gone); code running with no owner created uses a default one that lives until the process ends.
//
// Everything here is used from the frame thread only.

#include "engine/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}
namespace engine {
class ProgressBar;
struct Services;
} // namespace engine
namespace Structure::CoreLayer::DatabaseServices {
class SettingsUpdateService;
class GameTypeUpdateService;
} // namespace Structure::CoreLayer::DatabaseServices
namespace Structure::CoreLayer::Interfaces::Repositories {
class ISettingsRepository;
class IGameTypeRepository;
class IPlayerRepository;
class IGunRepository;
} // namespace Structure::CoreLayer::Interfaces::Repositories
namespace Structure::ServiceLayer::LandGame::Environment::Controllers {
struct ExplosionPool;
}

namespace Structure {

/// Database writes that failed. Writes never report failure to their callers; the data context
/// counts each failure here and logs its reason the first time it is seen, and SaveReport keeps
/// what the failures mean for the player's progress.
struct WriteFailures {
    /// Every failed write of this process.
    long long count = 0;
    /// The distinct reasons seen so far, in the order they first happened.
    std::vector<std::string> reasons;
    /// Of those, statements the database refused because a constraint holds: an insert of a row
    /// that is stored already, which the seeding and the repositories' Add rely on.
    long long refused = 0;
    /// Those that did not reach the file (a full disk, a lock held elsewhere, an I/O error; a
    /// statement the database rejects is not one): SqliteDataContext::StorageFailures.
    int storage = 0;
    /// SQLite's message for the last of them.
    std::string lastStorage;
    /// Writes of progress that did not reach the file (SaveReport::FailedSaves).
    int failedSaves = 0;
    /// Whether the last write of progress failed, so something waits to be written again.
    bool unsaved = false;
    /// The reason of the last failed write of progress, in words for the player.
    std::string unsavedReason;
    /// The storage past the database (a browser's IndexedDB, SaveReport::Stored) failed last: a
    /// write that reached the database alone does not make the progress saved.
    bool storeFailing = false;
};

/// What went wrong while the level scene started (StartupReport).
struct StartupFailure {
    /// The fatal screen's title: what could not be done.
    std::string title;
    /// The reason, naming the file, object and field concerned.
    std::string message;
    /// Whether the exception log holds the report (it cannot when the data folder cannot be written).
    bool logWritten = false;
};

/// The daily road (DailyRoad): whether the level plays a day's road, which day, and the day fixed
/// as today (none: the clock's).
struct DailyState {
    bool active = false;
    std::string day;
    std::optional<std::string> fixedToday;
};

class ProcessState {
public:
    ProcessState();
    ~ProcessState();
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    /// The newest owner still alive, or the process default when none was created.
    static ProcessState& current();

    // ---- persistence: the one open connection and its write grouping ----
    /// The database file the connection opens; empty: the data folder's save (DataFiles).
    std::string databaseFile;
    std::unique_ptr<SQLite::Database> connection;
    int savepointDepth = 0;
    bool transactionsEnabled = true;
    /// Whether connections opened from now on use a write-ahead log (SqliteDataContext).
    bool writeAheadLog = true;
    WriteFailures writeFailures;

    // ---- the update services (settings row 1 and one per game type id) ----
    std::unique_ptr<CoreLayer::DatabaseServices::SettingsUpdateService> settingsService;
    std::vector<std::unique_ptr<CoreLayer::DatabaseServices::GameTypeUpdateService>> gameTypeServices;

    // ---- the seeder's repositories, created on its first pass ----
    struct SeederRepositories {
        std::shared_ptr<CoreLayer::Interfaces::Repositories::ISettingsRepository> settings;
        std::shared_ptr<CoreLayer::Interfaces::Repositories::IGameTypeRepository> gameType;
        std::shared_ptr<CoreLayer::Interfaces::Repositories::IGunRepository> gun;
        std::shared_ptr<CoreLayer::Interfaces::Repositories::IPlayerRepository> player;
    } seederRepositories;

    // ---- the run ----
    /// Level scenes entered in this process (Globals::PlayingCount).
    std::int32_t playingCount = 1;
    /// The shared pool of explosion templates; made on first use.
    [[nodiscard]] ServiceLayer::LandGame::Environment::Controllers::ExplosionPool& explosions();
    /// The boot scene's loading bar (DatabaseManager::loadingBar).
    engine::Ref<engine::ProgressBar> loadingBar;
    /// What went wrong while the level scene last started (StartupReport).
    std::optional<StartupFailure> startupFailure;
    /// The daily road's mode and day.
    DailyState daily;
    /// The services of the engine the game runs in, through which process state tells the player
    /// something (a save that did not reach the file, in a toast); none: nothing is shown. Set for
    /// as long as that engine lives by whoever makes it for the game (PlayerServices).
    engine::Services* services = nullptr;

private:
    std::unique_ptr<ServiceLayer::LandGame::Environment::Controllers::ExplosionPool> explosions_;
    ProcessState* previous_ = nullptr;
};

/// Lets `state` tell the player through `services` while it lives: made right after the engine
/// whose services they are (the app, test fixtures), so it goes before the engine does.
class PlayerServices {
public:
    PlayerServices(ProcessState& state, engine::Services& services)
        : state_(state), previous_(state.services) {
        state.services = &services;
    }
    ~PlayerServices() { state_.services = previous_; }
    PlayerServices(const PlayerServices&) = delete;
    PlayerServices& operator=(const PlayerServices&) = delete;

private:
    ProcessState& state_;
    engine::Services* previous_;
};

} // namespace Structure
