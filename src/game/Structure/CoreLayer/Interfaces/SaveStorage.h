#pragma once
// What the layers above the core need of the save's storage, without naming the database: the
// error a save that cannot be read or used raises, making the database, and the seeder's reads.
// The composition at the root of Structure defines these over the data context (SqliteDataContext),
// which nothing above the core sees; WriteGroup groups writes the same way.

#include <stdexcept>
#include <string>

namespace Structure::CoreLayer::Interfaces {

/// The saved game cannot be read, written or used as it stands: a statement the database refused,
/// a broken or unreadable save. Its message names the file and what is wrong.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace SaveStorage {

/// Opens the save, making its tables when missing (SqliteDataContext::createDataBase). Throws
/// DatabaseError when the save cannot be opened or used.
void CreateDataBase();
/// Adds the lookup indexes the repositories' reads need, if missing.
void CreateLookupIndexes();
/// The save's database file (BaseDataPath + "sqliteDatabase.db").
std::string DatabaseFilePath();
/// The gun id stored car row `carId` names, read straight from the row; "?" when there is no
/// such row. Throws DatabaseError when the database cannot be read.
std::string StoredMainGunId(int carId);

} // namespace SaveStorage
} // namespace Structure::CoreLayer::Interfaces
