#include "SaveFiles.h"

#include "Global/DataBaseSeeder.h"
#include "Structure/CoreLayer/DatabaseServices/GameTypeUpdateService.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SafeFiles.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/GameTypeTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/GunTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerHasGunTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerSettingsTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/SettingsTable.h"
#include "Structure/ProcessState.h"
#include "Structure/ServiceLayer/LandGame/SharedControllers/LandGameController.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace app::saves {

namespace {

using Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext;
namespace SafeFiles = Structure::InfraStructureLayer::Database::SqliteDatabase::SafeFiles;
namespace tables = Structure::InfraStructureLayer::Database::SqliteDatabase::tables;

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, Closer>;

Db open(const std::string& file, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK)
        throw SaveFileError("cannot open '" + file +
                            "': " + (raw != nullptr ? sqlite3_errmsg(raw) : "out of memory"));
    SqliteDataContext::Harden(raw);
    sqlite3_busy_timeout(raw, 2000);
    return db;
}

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Statement prepare(sqlite3* db, const std::string& sql, const std::string& file) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
        throw SaveFileError("'" + file + "' cannot be read: " + sqlite3_errmsg(db));
    return {raw, sqlite3_finalize};
}

/// The single value of a query, or "" when it gives no row; throws on an error.
std::string scalar(sqlite3* db, const std::string& sql, const std::string& file) {
    Statement stmt = prepare(db, sql, file);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
        return text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    if (rc == SQLITE_DONE) return {};
    throw SaveFileError("'" + file + "' cannot be read: " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const std::string& sql, const std::string& file) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error != nullptr ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw SaveFileError("cannot write '" + file + "': " + reason);
    }
}

/// SQLite's quick check: "ok", or what it found.
std::string quickCheck(sqlite3* db, const std::string& file) {
    Statement stmt = prepare(db, "PRAGMA quick_check", file);
    std::string found;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
        const std::string line = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        if (line != "ok") found += (found.empty() ? "" : "; ") + line;
    }
    if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
    return found.empty() ? "ok" : found;
}

std::string dataFolderFile(const char* name) {
    return (std::filesystem::path(SqliteDataContext::DatabaseFilePath()).parent_path() / name).string();
}

/// Copies the database `from` into `to` (created or overwritten) through the online backup API.
void copyDatabase(const std::string& from, const std::string& to) {
    Db source = open(from, SQLITE_OPEN_READONLY);
    Db target = open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (backup == nullptr)
        throw SaveFileError("cannot copy '" + from + "' to '" + to + "': " + sqlite3_errmsg(target.get()));
    int rc = SQLITE_OK;
    do {
        SafeFiles::Step("copy pages");
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw SaveFileError("cannot copy '" + from + "' to '" + to + "': " + sqlite3_errstr(rc));
}

// ---- a fresh save of the game's own schema, from the rows of another file ----

/// What a column holds, as the game reads it (every value through its text).
enum class Holds {
    Id,     // a 32-bit integer from 0 on
    Int,    // any 32-bit integer
    Level,  // a 32-bit integer from 1 on: levels start at 1
    Volume, // a number from 0 to 1
    Text,   // text (none: empty)
    Ranged, // an integer from `least` to `most`
};

struct Column {
    std::string_view name;
    Holds holds;
    int least = 0;
    int most = 0;
};

struct Table {
    std::string_view name;
    std::vector<Column> columns;
    /// A table newer than the first saves: a file without it, or without some of its columns, is
    /// taken all the same (what it lacks reads as the defaults).
    bool optional = false;
    /// How the fresh save gets it when the schema command does not make it.
    std::string create;
};

Table playerSettings() {
    using Q = tables::PlayerSettingsTable;
    Table t{Q::TableName, {{Q::Id, Holds::Id}}, true, Q::getCreateCommand()};
    for (const Q::Setting& s : Q::Settings)
        t.columns.push_back({s.column, Holds::Ranged, s.least, s.most});
    return t;
}

const std::vector<Table>& gameTables() {
    using S = tables::SettingsTable;
    using T = tables::GameTypeTable;
    using G = tables::GunTable;
    using P = tables::PlayerTable;
    using L = tables::PlayerHasGunTable;
    static const std::vector<Table> kTables{
        {S::TableName,
         {{S::Id, Holds::Id},
          {S::AudioVolume, Holds::Volume},
          {S::CoinsCounter, Holds::Int},
          {S::DiamondCounter, Holds::Int},
          {S::AdsRemoved, Holds::Int},
          {S::MainGameTypeId, Holds::Int}}},
        {T::TableName,
         {{T::Id, Holds::Id},
          {T::Level, Holds::Level},
          {T::Name, Holds::Text},
          {T::PictureUrl, Holds::Text},
          {T::MainPlayerId, Holds::Id},
          {T::SettingsId, Holds::Int}}},
        {G::TableName,
         {{G::Id, Holds::Id},
          {G::Name, Holds::Text},
          {G::PriceValue, Holds::Int},
          {G::PriceType, Holds::Text},
          {G::IsBought, Holds::Int},
          {G::PictureUrl, Holds::Text}}},
        {P::TableName,
         {{P::Id, Holds::Id},
          {P::Name, Holds::Text},
          {P::PriceValue, Holds::Int},
          {P::PriceType, Holds::Text},
          {P::IsBought, Holds::Int},
          {P::MainGunId, Holds::Id},
          {P::GametypeId, Holds::Id},
          {P::PictureUrl, Holds::Text}}},
        {L::TableName, {{L::PlayerId, Holds::Id}, {L::GunId, Holds::Id}}},
        playerSettings(),
    };
    return kTables;
}

/// More rows than any save of the game has by far: a file with more is not one.
constexpr int kMaxRows = 10000;
constexpr int kMaxText = 4096;

std::string quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

/// The value as a whole number, if it is one (an integer, a whole real, or the decimal text of one).
std::optional<long long> wholeNumber(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v);
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9e15) return std::nullopt;
        return static_cast<long long>(d);
    }
    case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const std::string_view s(text != nullptr ? text : "");
        long long n = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
        return n;
    }
    default:
        return std::nullopt;
    }
}

/// Binds the value of `column` from a row of the other file, or says why it is out of range.
std::string bindChecked(sqlite3_stmt* insert, int index, sqlite3_value* v, const Column& column) {
    const auto what = [&](const std::string& text) -> std::string {
        const unsigned char* shown = sqlite3_value_text(v);
        return "its column \"" + std::string(column.name) + "\" holds '" +
               (shown != nullptr ? std::string(reinterpret_cast<const char*>(shown)).substr(0, 40) : "") +
               "', " + text;
    };
    switch (column.holds) {
    case Holds::Id:
    case Holds::Int:
    case Holds::Level: {
        const auto n = wholeNumber(v);
        if (!n || *n < INT_MIN || *n > INT_MAX) return what("which is not a 32-bit whole number");
        if (column.holds == Holds::Id && *n < 0) return what("but ids are not negative");
        if (column.holds == Holds::Level && *n < 1) return what("but levels start at 1");
        sqlite3_bind_int64(insert, index, *n);
        return {};
    }
    case Holds::Volume: {
        const int type = sqlite3_value_type(v);
        const double d = sqlite3_value_double(v);
        if ((type != SQLITE_INTEGER && type != SQLITE_FLOAT) || !std::isfinite(d) || d < 0 || d > 1)
            return what("but the volume is a number from 0 to 1");
        if (type == SQLITE_INTEGER)
            sqlite3_bind_int64(insert, index, sqlite3_value_int64(v));
        else
            sqlite3_bind_double(insert, index, d);
        return {};
    }
    case Holds::Ranged: {
        const auto n = wholeNumber(v);
        if (!n || *n < column.least || *n > column.most)
            return what("but it is a whole number from " + std::to_string(column.least) + " to " +
                        std::to_string(column.most));
        sqlite3_bind_int64(insert, index, *n);
        return {};
    }
    case Holds::Text: {
        const int type = sqlite3_value_type(v);
        if (type == SQLITE_BLOB) return what("which is not text");
        const unsigned char* text = sqlite3_value_text(v);
        const std::string s = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        if (s.size() > kMaxText) return what("a text longer than the game writes");
        sqlite3_bind_text(insert, index, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return {};
    }
    }
    return {};
}

/// Writes a fresh save of the game's own schema at `to` holding the rows of the save `from`; throws
/// SaveFileError saying what of `from` the game could not take. `to` is left half-written then.
void copyRowsIntoFreshSave(const std::string& from, const std::string& to) {
    Db source = open(from, SQLITE_OPEN_READONLY);
    if (const std::string check = quickCheck(source.get(), from); check != "ok")
        throw SaveFileError("'" + from + "' is damaged (" + check + ")");
    SafeFiles::Remove(to);
    SafeFiles::RemoveJournals(to);
    SafeFiles::Step("create the new save");
    Db target = open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Only a whole file is used (it is synced before it takes its place), so nothing is journaled.
    exec(target.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", to);
    exec(target.get(), SqliteDataContext::SchemaCommand(), to);
    exec(target.get(), "BEGIN", to);
    for (const Table& table : gameTables()) {
        const std::string where = "'" + from + "', table \"" + std::string(table.name) + "\"";
        if (scalar(source.get(),
                   "SELECT name FROM sqlite_master WHERE type = 'table' AND name = '" +
                       std::string(table.name) + "'",
                   from)
                .empty()) {
            if (table.optional) continue;
            throw SaveFileError("'" + from + "' is not a saved game of this game (it has no table '" +
                                std::string(table.name) + "')");
        }
        if (!table.create.empty()) exec(target.get(), table.create, to);
        std::string names;
        std::string places;
        std::vector<Column> taken;
        for (const Column& c : table.columns) {
            if (scalar(source.get(),
                       "SELECT name FROM pragma_table_info('" + std::string(table.name) +
                           "') WHERE name = '" + std::string(c.name) + "' COLLATE NOCASE",
                       from)
                    .empty()) {
                if (table.optional && c.holds == Holds::Ranged) continue; // a setting newer than the file
                throw SaveFileError("'" + from + "' is not a saved game the game can open: its table '" +
                                    std::string(table.name) + "' has no column '" + std::string(c.name) +
                                    "'");
            }
            taken.push_back(c);
            names += (names.empty() ? "" : ", ") + quoted(c.name);
            places += places.empty() ? "?" : ", ?";
        }
        Statement rows = prepare(source.get(), "SELECT " + names + " FROM " + quoted(table.name), from);
        // A row that repeats a key keeps the first (a foreign table may lack the game's keys).
        Statement insert = prepare(
            target.get(),
            "INSERT OR IGNORE INTO " + quoted(table.name) + " (" + names + ") VALUES (" + places + ")", to);
        int count = 0;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            if (++count > kMaxRows)
                throw SaveFileError(where + " has more than " + std::to_string(kMaxRows) +
                                    " rows, far more than a saved game has");
            sqlite3_reset(insert.get());
            for (int i = 0; i < static_cast<int>(taken.size()); ++i) {
                if (std::string problem =
                        bindChecked(insert.get(), i + 1, sqlite3_column_value(rows.get(), i),
                                    taken[static_cast<std::size_t>(i)]);
                    !problem.empty())
                    throw SaveFileError(where + ", row " + std::to_string(count) + ": " + problem);
            }
            SafeFiles::Step("write a row");
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                throw SaveFileError("cannot write '" + to + "': " + sqlite3_errmsg(target.get()));
        }
        if (rc != SQLITE_DONE)
            throw SaveFileError(where + " cannot be read: " + sqlite3_errmsg(source.get()));
    }
    SafeFiles::Step("commit the new save");
    exec(target.get(), "COMMIT", to);
    if (scalar(target.get(), "SELECT id FROM settings WHERE id = 1", to).empty())
        throw SaveFileError("'" + from + "' has no settings row 1");
    if (scalar(target.get(), "SELECT id FROM gameType WHERE id = 1", to).empty())
        throw SaveFileError("'" + from + "' has no game type 1");
}

/// Opens `file` as the game's next start would (the schema, the seeding of the content in
/// `contentDir`, the settings and game type services, the chosen car and its gun); throws
/// SaveFileError saying why the game could not play it. The seeding writes into the file, as the
/// next start would.
void checkPlayable(const std::string& file, const std::string& contentDir, const std::string& from) {
    namespace Db = Structure::InfraStructureLayer::Database::SqliteDatabase;
    using Structure::CoreLayer::DatabaseServices::GameTypeUpdateService;
    using Structure::CoreLayer::DatabaseServices::SettingsUpdateService;
    using Structure::ServiceLayer::LandGame::SharedControllers::LandGameController;
    try {
        Structure::ProcessState check; // at work while it lives; its end closes the connection
        check.databaseFile() = file;
        engine::Resources resources(contentDir);
        Db::SqliteDataContext::createDataBase();
        DataBaseSeeder::Seed(resources);
        (void)SettingsUpdateService::GetInstance().GetCoinsCounter();
        (void)GameTypeUpdateService::GetInstance(1).GetLevel();
        (void)LandGameController::FindChosenCar(resources);
        if (Db::SqliteDataContext::StorageFailures() > 0)
            throw SaveFileError("the new save '" + file +
                                "' could not be written: " + Db::SqliteDataContext::LastStorageFailure());
    } catch (const SaveFileError&) {
        throw;
    } catch (const std::exception& e) {
        std::string reason = e.what();
        // Said of the file the player gave, not of the part it was copied into.
        for (std::size_t at = reason.find(file); at != std::string::npos;
             at = reason.find(file, at + from.size()))
            reason.replace(at, file.size(), from);
        throw SaveFileError("the game could not play it: " + reason);
    }
}

/// The new live save, made from `from` and checked, at the live save's ".part"; synced.
std::string freshSaveFrom(const std::string& from, const std::string& contentDir) {
    const std::string part = SafeFiles::PartOf(livePath());
    try {
        copyRowsIntoFreshSave(from, part);
        checkPlayable(part, contentDir, from);
        SafeFiles::SyncFile(part);
    } catch (...) {
        std::error_code ec;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            std::filesystem::remove(part + suffix, ec);
        throw;
    }
    return part;
}

/// Folds a write-ahead log left beside a save by a killed game into it, so the file alone holds
/// it (best effort: a damaged save may not open).
void foldLog(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file + "-wal", ec) && !std::filesystem::exists(file + "-journal", ec))
        return;
    try {
        SafeFiles::Step("fold the log");
        Db db = open(file, SQLITE_OPEN_READWRITE);
        (void)scalar(db.get(), "PRAGMA wal_checkpoint(TRUNCATE)", file);
    } catch (const SaveFileError& e) {
        engine::log().warn("saves: the log beside '{}' could not be folded into it: {}", file, e.what());
    }
}

/// Puts the synced new save `part` in the live save's place. The save it replaces, when there is
/// one, is copied to `kept` + ".part" first and renamed to `kept` once the new save is in place
/// (finishInterruptedWork does that rename after a kill in between). Returns `kept`, or "" when
/// no save was replaced.
std::string replaceLive(const std::string& part, const std::string& kept) {
    const std::string live = livePath();
    switch (SafeFiles::KindOf(live)) {
    case SafeFiles::Kind::Regular:
        break;
    case SafeFiles::Kind::Folder:
        throw SaveFileError("cannot replace '" + live + "': it is a folder, not a file");
    case SafeFiles::Kind::Missing:
    case SafeFiles::Kind::Link:
    case SafeFiles::Kind::Special:
        // A link is replaced as a name: the file it leads to is left as it is, and kept nowhere.
        SafeFiles::RemoveJournals(live);
        SafeFiles::Replace(part, live);
        return {};
    }
    foldLog(live);
    const std::string keptPart = SafeFiles::PartOf(kept);
    SafeFiles::CopyBytes(live, keptPart);
    SafeFiles::SyncFolderOf(keptPart);
    // Journals of the old file would be played into the new one.
    SafeFiles::RemoveJournals(live);
    SafeFiles::Replace(part, live);
    SafeFiles::Replace(keptPart, kept);
    return kept;
}

/// `file` with its links resolved (the file the player gave may be a link to their save).
std::string resolved(const std::string& file) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(file, ec);
    return ec ? file : real.string();
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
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
std::string damagedPath() {
    return dataFolderFile("sqliteDatabase.damaged.db");
}
std::string beforeRestorePath() {
    return dataFolderFile("sqliteDatabase.before-restore.db");
}

std::string problemWith(const std::string& file) {
    if (SafeFiles::KindOf(file) == SafeFiles::Kind::Missing) return "'" + file + "' is not a file";
    if (std::string problem = SqliteDataContext::FileProblem(file); !problem.empty())
        return "'" + file + "' " + problem;
    try {
        Db db = open(file, SQLITE_OPEN_READONLY);
        const std::string check = quickCheck(db.get(), file);
        if (check != "ok") return "'" + file + "' is damaged (" + check + ")";
        for (const char* table : {"settings", "gameType", "player", "gun", "player_has_gun"}) {
            const std::string sql =
                std::string("SELECT name FROM sqlite_master WHERE type = 'table' AND name = '") + table + "'";
            if (scalar(db.get(), sql, file).empty())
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

void exportSave(const std::string& to) {
    const std::string live = livePath();
    if (std::string problem = problemWith(live); !problem.empty())
        throw SaveFileError("nothing to export: " + problem);
    const SafeFiles::Kind target = SafeFiles::KindOf(to);
    if (target == SafeFiles::Kind::Folder || target == SafeFiles::Kind::Special)
        throw SaveFileError("not exported: '" + to + "' " + SafeFiles::NotARegularFile(to));
    const std::string part = SafeFiles::PartOf(to);
    try {
        SafeFiles::Remove(part);
        copyDatabase(live, part);
        SafeFiles::SyncFile(part);
        SafeFiles::Replace(part, to);
    } catch (const std::exception& e) {
        std::error_code ec;
        std::filesystem::remove(part, ec);
        throw SaveFileError(std::string("not exported: ") + e.what());
    }
    engine::log().info("saves: exported '{}' to '{}'", live, to);
}

std::string importSave(const std::string& given, const std::string& contentDir) {
    finishInterruptedWork();
    const std::string from = resolved(given);
    std::string problem;
    if (SafeFiles::KindOf(from) != SafeFiles::Kind::Missing && !SafeFiles::NotARegularFile(from).empty())
        problem = "'" + given + "' " + SafeFiles::NotARegularFile(from);
    else if (sameFile(from, livePath()))
        problem = "'" + given + "' is the saved game itself";
    else
        problem = problemWith(from);
    if (!problem.empty()) throw SaveFileError("not imported, your save is unchanged: " + problem);
    std::string part;
    try {
        part = freshSaveFrom(from, contentDir);
    } catch (const std::exception& e) {
        throw SaveFileError("not imported, your save is unchanged: '" + given + "': " + e.what());
    }
    const std::string kept = replaceLive(part, beforeImportPath());
    engine::log().info("saves: imported '{}'{}", given,
                       kept.empty() ? std::string("; there was no save to replace")
                                    : "; the save it replaced is kept as '" + kept + "'");
    return kept;
}

std::string waitingImportPath() {
    return dataFolderFile("sqliteDatabase.to-import.db");
}

std::optional<WaitingImport> importWaiting(const std::string& contentDir) {
    const std::string waiting = waitingImportPath();
    if (SafeFiles::KindOf(waiting) == SafeFiles::Kind::Missing) return std::nullopt;
    WaitingImport result;
    try {
        const std::string kept = importSave(waiting, contentDir);
        result.imported = true;
        result.message = kept.empty()
                             ? "The saved game was imported."
                             : "The saved game was imported; the one it replaced is kept as '" + kept + "'.";
    } catch (const std::exception& e) {
        result.message = std::string("The file was not imported: ") + e.what();
    }
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(waiting + suffix, ec);
    return result;
}

bool backupExists() {
    const std::string backup = backupPath();
    return SafeFiles::KindOf(backup) == SafeFiles::Kind::Regular && problemWith(backup).empty();
}

bool liveSaveExists() {
    return SafeFiles::KindOf(livePath()) != SafeFiles::Kind::Missing;
}

std::string restoreBackup(const std::string& contentDir) {
    finishInterruptedWork();
    const std::string backup = backupPath();
    if (std::string what = SafeFiles::NotARegularFile(backup); !what.empty())
        throw SaveFileError("the backup cannot be restored: '" + backup + "' " + what);
    if (SafeFiles::KindOf(backup) == SafeFiles::Kind::Missing)
        throw SaveFileError("there is no backup of a good save ('" + backup + "' is missing)");
    if (std::string problem = problemWith(backup); !problem.empty())
        throw SaveFileError("the backup cannot be restored: " + problem);
    std::string part;
    try {
        part = freshSaveFrom(backup, contentDir);
    } catch (const std::exception& e) {
        throw SaveFileError("the backup cannot be restored: " + std::string(e.what()));
    }
    const std::string live = livePath();
    const bool liveIsGood = SafeFiles::KindOf(live) == SafeFiles::Kind::Regular && problemWith(live).empty();
    const std::string kept = replaceLive(part, liveIsGood ? beforeRestorePath() : damagedPath());
    engine::log().info("saves: restored the last good save from '{}'", backup);
    return kept;
}

void finishInterruptedWork() {
    const std::string live = livePath();
    const std::string livePart = SafeFiles::PartOf(live);
    // The new live save still waits beside it: it never took the live save's place, so the live
    // save is the one a copy was being kept of, and that copy goes. Otherwise it is in place, and
    // the copy of the save it replaced takes its kept name.
    const bool newSaveWaiting = SafeFiles::KindOf(livePart) != SafeFiles::Kind::Missing;
    try {
        for (const std::string& kept : {beforeImportPath(), damagedPath(), beforeRestorePath()}) {
            const std::string keptPart = SafeFiles::PartOf(kept);
            if (SafeFiles::KindOf(keptPart) != SafeFiles::Kind::Regular) continue;
            if (newSaveWaiting) {
                SafeFiles::Remove(keptPart);
            } else {
                SafeFiles::Replace(keptPart, kept);
                engine::log().info("saves: the save replaced before the last stop is kept as '{}'", kept);
            }
        }
        for (const std::string& part : {livePart, SafeFiles::PartOf(backupPath())}) {
            SafeFiles::Remove(part);
            SafeFiles::RemoveJournals(part);
        }
    } catch (const SafeFiles::FileError& e) {
        engine::log().warn("saves: what an earlier stop left in the data folder stays: {}", e.what());
    }
}

// ---- the folder lock ----

FolderLock::FolderLock(const std::string& folder) : folder_(folder), lock_(folder) {}

std::string FolderLock::message() const {
    return "The saved game in " + folder_ + " is in use by another Roadblitz" +
           (lock_.holder().empty() ? std::string() : " (process " + lock_.holder() + ")") +
           ". Close that game first, then start this one again: two games on one save would overwrite each "
           "other's progress.";
}

} // namespace app::saves
