#pragma once
// Saves a player can keep: copies of the saved game made through SQLite's online backup API, so a
// copy is consistent even while the game writes.
//
// - export: the live save copied to a file of the player's choosing;
// - import: a file checked to be a save the game can open, the live save kept beside it as
//   "sqliteDatabase.before-import.db", then the file copied in;
// - the backup of the last good save ("sqliteDatabase.backup.db" in the data folder), kept each
//   time a level ends (the level scene is entered again after a level this process played), and
//   restored on request when the save cannot be opened.
// Every operation throws SaveFileError with a message that names the file and the reason; none
// changes the live save unless the file it takes from has passed the check.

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

/// Empty when `file` is a save the game can open: an SQLite database that passes its quick check
/// and holds the five tables with settings row 1 and game type row 1. Otherwise why not.
std::string problemWith(const std::string& file);

/// Copies the database `from` into `to` (created or overwritten) through the online backup API.
void copyDatabase(const std::string& from, const std::string& to);

void exportSave(const std::string& to);
void importSave(const std::string& from);
/// Keeps the live save as the backup if it is a good one; true when it did.
bool keepBackup();
[[nodiscard]] bool backupExists();
void restoreBackup();

} // namespace app::saves
