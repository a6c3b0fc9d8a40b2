// The storage contract of the core (CoreLayer/Interfaces/SaveStorage.h), over the data context.
#include "Structure/CoreLayer/Interfaces/SaveStorage.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"

namespace Structure::CoreLayer::Interfaces::SaveStorage {

using InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext;

void CreateDataBase() {
    SqliteDataContext::createDataBase();
}

void CreateLookupIndexes() {
    SqliteDataContext::CreateLookupIndexes();
}

std::string DatabaseFilePath() {
    return SqliteDataContext::DatabaseFilePath();
}

// Reads one column of one player row. carId is an int, so the text joined to the query is just
// digits and perhaps a minus sign.
std::string StoredMainGunId(int carId) {
    auto reader = SqliteDataContext::ExecuteReaderOrThrow("select mainGunId from player where id = " +
                                                          std::to_string(carId));
    // Read must come first, as it moves to the row GetText takes its value from; with no such row
    // the answer is "?".
    return reader->Read() ? reader->GetText("mainGunId") : std::string("?");
}

} // namespace Structure::CoreLayer::Interfaces::SaveStorage
