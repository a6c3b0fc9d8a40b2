#pragma once
// Saves a player can keep, and the data folder's lock.
//
// - export: the live save copied to a file of the player's choosing (SQLite's online backup, so
//   the copy is consistent even while the game writes);
// - import: a file taken into a fresh save of the game's own schema (its five tables, and the
//   player's settings when the file has them, their rows column by column and each value within
//   what the game reads; never the file's own schema, its triggers or views), then checked with the loading
//   the game does (the seeding and the chosen car's templates) before it takes the live save's place; the
//   replaced save, when there was one, is kept as "sqliteDatabase.before-import.db";
// - restore: the backup of the last good save ("sqliteDatabase.backup.db", which the game keeps at
//   every level end) taken in the same way; the replaced save is kept as
//   "sqliteDatabase.damaged.db" (or "sqliteDatabase.before-restore.db" when it was a good one).
// A new live save is written beside it ("sqliteDatabase.db.part"), synced and renamed over it, so a
// process killed at any moment leaves the old save or the new one, never a part or none. The
// replaced one is copied beside its kept name first and renamed into it after; a kill between the
// two renames is finished by the next start (finishInterruptedWork). Files are read without
// following links, and only regular files are read.
// Every operation throws SaveFileError with a message that names the file and the reason; none
// changes the live save unless the file it takes from has passed the checks.

#include "platform/services/FolderLock.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace app::saves {

struct SaveFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The live save of the current data folder.
std::string livePath();
/// The backup of the last good save, beside the live one.
std::string backupPath();
/// Where import keeps the save it replaced.
std::string beforeImportPath();
/// Where restore keeps the save it replaced: the damaged one, or a good one.
std::string damagedPath();
std::string beforeRestorePath();

/// Empty when `file` is a save the game can open: a regular file (not a link), an SQLite database
/// that passes its quick check and holds the five tables with settings row 1 and game type row 1.
/// Otherwise why not.
std::string problemWith(const std::string& file);

void exportSave(const std::string& to);
/// Imports `from`, checked against the content in `contentDir`; the path where the replaced save
/// is kept, or empty when there was none.
std::string importSave(const std::string& from, const std::string& contentDir);
[[nodiscard]] bool backupExists();
/// Something (a file, a link, anything) is in the live save's place.
[[nodiscard]] bool liveSaveExists();

/// Where a page leaves a file to be imported at the next start, in the data folder (the browser,
/// whose running game holds the save open, hands the player's file over this way).
std::string waitingImportPath();
/// What the start did with the file waiting to be imported: nothing when there is none; else it is
/// imported as importSave does (checked against `contentDir`, the replaced save kept) and removed
/// either way. `imported` tells which; `message` says it to the player (why, when refused).
struct WaitingImport {
    bool imported = false;
    std::string message;
};
std::optional<WaitingImport> importWaiting(const std::string& contentDir);
/// Restores the backup, checked against the content in `contentDir`; the path where the replaced
/// save is kept, or empty when there was none.
std::string restoreBackup(const std::string& contentDir);

/// Ends what a killed import or restore left: a replaced save waiting for its kept name gets it
/// when the new live save is in place, and is dropped when it is not; parts of new files go.
void finishInterruptedWork();

/// The data folder's lock, held for as long as this lives: one game (or one import or restore) at
/// a time on one folder: the platform's lock (platform/services/FolderLock.h), an OS file lock on
/// "roadblitz.lock" in the folder where there are file locks, so it goes with the process however
/// it ends.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);

    /// Another process holds the folder.
    [[nodiscard]] bool inUse() const { return lock_.inUse(); }
    /// What to tell the player when it is in use.
    [[nodiscard]] std::string message() const;

private:
    std::string folder_;
    platform::services::FolderLock lock_;
};

} // namespace app::saves
