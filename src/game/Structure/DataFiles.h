#pragma once
// The game's files in the persistent data folder, named in one place: the SQLite database and the
// exception log of a failed start-up.

#include <string>

namespace Structure::DataFiles {

/// Globals::BaseDataPath() + "sqliteDatabase.db".
std::string DatabaseFile();
/// The persistent data folder + "/" + "exception2.txt".
std::string ExceptionLog();

} // namespace Structure::DataFiles
