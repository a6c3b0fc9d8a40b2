#pragma once
// The game's files in the persistent data folder, named in one place: the SQLite database, the
// backup of the last good save and the exception log of a failed start-up.

#include <string>

namespace Structure::DataFiles {

/// Globals::BaseDataPath() + "sqliteDatabase.db", unless the run state at work names another
/// file (CoreRunSlot::databaseFile: the save tools check a file before it takes the save's place).
std::string DatabaseFile();
/// The backup of the last good save beside the database: "sqliteDatabase.backup.db".
std::string BackupFile();
/// The persistent data folder + "/" + "exception2.txt".
std::string ExceptionLog();

} // namespace Structure::DataFiles
