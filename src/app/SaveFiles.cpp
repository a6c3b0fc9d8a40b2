/*
 * Checks, copies and swaps SQLite save files. The public operations first run problemWith() on the
 * file they take from, then hand the work to copyDatabase(); import and restore also call
 * setAside() for the live file before it is written. The backup and the files set aside sit in the
 * folder of the live database. Failures travel as SaveFileError, except that problemWith() and
 * isDatabase() turn them into a text or a false.
 */
#include "SaveFiles.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "engine/Log.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace app::saves {

namespace {

using Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext;

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, Closer>;

Db open(const std::string& file, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // SQLite usually hands out a connection even when opening fails, so it gets its owner before
    // the result is tested; the throw then closes it, after its message has been read.
    Db db(raw);
    if (rc != SQLITE_OK)
        throw SaveFileError("cannot open '" + file +
                            "': " + (raw != nullptr ? sqlite3_errmsg(raw) : "out of memory"));
    // Lets a statement wait up to two seconds for another connection's lock before it fails as
    // busy.
    sqlite3_busy_timeout(raw, 2000);
    return db;
}

/// The single value of a query, or "" when it gives no row; throws on an error.
std::string scalar(sqlite3* db, const char* sql, const std::string& file) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        throw SaveFileError("'" + file + "' cannot be read: " + sqlite3_errmsg(db));
    // Finalizes the statement on each way out. The column text belongs to the statement, and the
    // returned string is copied from it before that happens.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        return text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    if (rc == SQLITE_DONE) return {};
    throw SaveFileError("'" + file + "' cannot be read: " + sqlite3_errmsg(db));
}

std::string dataFolderFile(const char* name) {
    return (std::filesystem::path(SqliteDataContext::DatabaseFilePath()).parent_path() / name).string();
}

// A weaker test than problemWith(): any sound SQLite file passes, even one without the game's
// tables.
bool isDatabase(const std::string& file) {
    try {
        Db db = open(file, SQLITE_OPEN_READONLY);
        // Opening alone proves little, since SQLite reads the file only when a query needs it.
        return scalar(db.get(), "PRAGMA quick_check", file) == "ok";
    } catch (const SaveFileError&) {
        return false;
    }
}

/// Keeps the live save at `aside` before it is replaced: copied when it is a database, moved
/// (with its journal files) when it is not, so the copy that follows writes a fresh file.
void setAside(const std::string& live, const std::string& aside) {
    std::error_code ec;
    // With no live save, as in a new data folder, there is nothing to keep and the caller goes on
    // to create one.
    if (!std::filesystem::exists(live, ec)) return;
    if (isDatabase(live)) return copyDatabase(live, aside);
    std::filesystem::rename(live, aside, ec);
    if (ec) throw SaveFileError("cannot move the damaged save '" + live + "' aside: " + ec.message());
    // These are deleted: left under the live name, an old journal could be applied to the new
    // database. One that does not exist is no error.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        std::filesystem::remove(live + suffix, ec);
}

} // namespace

std::string livePath() {
    return SqliteDataContext::DatabaseFilePath();
}
std::string backupPath() {
    return dataFolderFile("sqliteDatabase.backup.db");
}
std::string beforeImportPath() {
    return dataFolderFile("sqliteDatabase.before-import.db");
}

std::string problemWith(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "'" + file + "' is not a file";
    try {
        // Read-only, so that checking a file does not create or alter it.
        Db db = open(file, SQLITE_OPEN_READONLY);
        const std::string check = scalar(db.get(), "PRAGMA quick_check", file);
        if (check != "ok")
            return "'" + file + "' is damaged (" + (check.empty() ? "not a database" : check) + ")";
        // The names are literals from this list, so they can be joined into the SQL without
        // quoting. An empty answer from scalar() means no such row.
        for (const char* table : {"settings", "gameType", "player", "gun", "player_has_gun"}) {
            const std::string sql =
                std::string("SELECT name FROM sqlite_master WHERE type = 'table' AND name = '") + table + "'";
            if (scalar(db.get(), sql.c_str(), file).empty())
                return "'" + file + "' is not a saved game of this game (it has no table '" + table + "')";
        }
        if (scalar(db.get(), "SELECT id FROM settings WHERE id = 1", file).empty())
            return "'" + file + "' has no settings row 1";
        if (scalar(db.get(), "SELECT id FROM gameType WHERE id = 1", file).empty())
            return "'" + file + "' has no game type 1";
    } catch (const SaveFileError& e) {
        return e.what();
    }
    return {};
}

void copyDatabase(const std::string& from, const std::string& to) {
    // Opened before the target, so a source that cannot be opened does not leave a new empty
    // target behind.
    Db source = open(from, SQLITE_OPEN_READONLY);
    Db target = open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (backup == nullptr)
        throw SaveFileError("cannot copy '" + from + "' to '" + to + "': " + sqlite3_errmsg(target.get()));
    int rc = SQLITE_OK;
    do {
        // -1 asks for all remaining pages at once. Busy and locked are passing states and are
        // tried again after 20 ms; done or any other error ends the loop.
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // Must run before the two connections close, on failure as well; rc still holds the result of
    // the last step.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw SaveFileError("cannot copy '" + from + "' to '" + to + "': " + sqlite3_errstr(rc));
}

void exportSave(const std::string& to) {
    const std::string live = livePath();
    if (std::string problem = problemWith(live); !problem.empty())
        throw SaveFileError("nothing to export: " + problem);
    copyDatabase(live, to);
    engine::log().info("saves: exported '{}' to '{}'", live, to);
}

void importSave(const std::string& from) {
    if (std::string problem = problemWith(from); !problem.empty())
        throw SaveFileError("not imported, your save is unchanged: " + problem);
    const std::string live = livePath();
    // The order matters: the file has been checked, the old save is put aside, and only then is
    // the live one written. If the last copy fails, the old save is still at beforeImportPath().
    setAside(live, beforeImportPath());
    copyDatabase(from, live);
    engine::log().info("saves: imported '{}'; the save it replaced is kept as '{}'", from,
                       beforeImportPath());
}

bool keepBackup() {
    const std::string live = livePath();
    // Stops a damaged live save from replacing an earlier good backup, which stays as it was. A
    // copy that fails throws instead of returning false.
    if (std::string problem = problemWith(live); !problem.empty()) {
        engine::log().warn("saves: no backup kept: {}", problem);
        return false;
    }
    copyDatabase(live, backupPath());
    return true;
}

bool backupExists() {
    std::error_code ec;
    return std::filesystem::is_regular_file(backupPath(), ec);
}

void restoreBackup() {
    const std::string backup = backupPath();
    if (!backupExists())
        throw SaveFileError("there is no backup of a good save ('" + backup + "' is missing)");
    if (std::string problem = problemWith(backup); !problem.empty())
        throw SaveFileError("the backup cannot be restored: " + problem);
    const std::string live = livePath();
    // Only a live file that fails the quick check is moved aside; a missing one passes through
    // setAside() untouched, and a readable database is written over in place.
    if (!isDatabase(live)) setAside(live, dataFolderFile("sqliteDatabase.damaged.db"));
    copyDatabase(backup, live);
    engine::log().info("saves: restored the last good save from '{}'", backup);
}

} // namespace app::saves
