#pragma once
// CoreLayer's slot of the run state (engine/RunState.h): what the core's static facades keep for
// the run (SettingsUpdateService::GetInstance, GameTypeUpdateService::GetInstance, SaveReport's
// counts, DailyRoad's mode and day) and what the facades at the root of Structure keep
// (Globals::PlayingCount, StartupReport's recorded failure, DataFiles' chosen database file).
// A new run starts from nothing: no update services, playing count 1, nothing failed.

#include "engine/RunState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct Services;
} // namespace engine
namespace Structure::CoreLayer::DatabaseServices {
class SettingsUpdateService;
class GameTypeUpdateService;
} // namespace Structure::CoreLayer::DatabaseServices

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

namespace CoreLayer {

struct CoreRunSlot {
    CoreRunSlot();
    /// The update services go first: they may still write, and count what failed here.
    ~CoreRunSlot();
    CoreRunSlot(const CoreRunSlot&) = delete;
    CoreRunSlot& operator=(const CoreRunSlot&) = delete;

    /// The slot of the run state at work. Throws std::logic_error when none is at work or the
    /// run was not composed with this slot.
    static CoreRunSlot& atWork() { return engine::RunState::atWork().get<CoreRunSlot>(); }

    /// The database file the connection opens; empty: the data folder's save (DataFiles).
    std::string databaseFile;
    WriteFailures writeFailures;
    /// The update services (settings row 1 and one per game type id).
    std::unique_ptr<DatabaseServices::SettingsUpdateService> settingsService;
    std::vector<std::unique_ptr<DatabaseServices::GameTypeUpdateService>> gameTypeServices;
    /// Level scenes entered in this run (Globals::PlayingCount).
    std::int32_t playingCount = 1;
    /// What went wrong while the level scene last started (StartupReport).
    std::optional<StartupFailure> startupFailure;
    /// The daily road's mode and day.
    DailyState daily;
    /// The services of the engine the game runs in, through which the run tells the player
    /// something (a save that did not reach the file, in a toast); none: nothing is shown. Set for
    /// as long as that engine lives by whoever makes it for the game (PlayerServices).
    engine::Services* services = nullptr;
};

} // namespace CoreLayer
} // namespace Structure
