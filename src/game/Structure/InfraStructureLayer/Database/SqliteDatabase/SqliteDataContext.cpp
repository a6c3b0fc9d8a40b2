#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"

#include "Structure/CoreLayer/RunSlots.h"
#include "Structure/DataFiles.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SafeFiles.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/GameTypeTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/GunTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerHasGunTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/SettingsTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/StatementText.h"

#include "engine/Log.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase {

using namespace tables;

StorageRunSlot::StorageRunSlot() = default;
StorageRunSlot::~StorageRunSlot() = default;
using tables::detail::Concat;

namespace {

StorageRunSlot& process() {
    return engine::RunState::atWork().get<StorageRunSlot>();
}

WriteFailures& writeFailures() {
    return CoreLayer::CoreRunSlot::atWork().writeFailures;
}

// SQLite reads '?', '#' and '%' in a file URI as query, fragment and escape; a data folder may hold them.
std::string FileUri(const std::string& file) {
    std::string uri = "file:";
    for (char c : file) {
        if (c == '?' || c == '#' || c == '%') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri.push_back('%');
            uri.push_back(kHex[(static_cast<unsigned char>(c) >> 4) & 0xF]);
            uri.push_back(kHex[static_cast<unsigned char>(c) & 0xF]);
        } else {
            uri.push_back(c);
        }
    }
    return uri;
}

std::string FolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec))
        return " (the data folder '" + folder.string() + "' is not a folder)";
    if (!std::filesystem::is_directory(folder, ec))
        return " (the data folder '" + folder.string() + "' is missing)";
    if (::access(folder.c_str(), W_OK) != 0)
        return " (the data folder '" + folder.string() +
               "' is not writable: it is read-only, so the game cannot keep your progress there. Make it "
               "writable again, for example with chmod u+w '" +
               folder.string() + "', or start the game with --data-dir and a folder you can write to)";
    return {};
}

// A write-ahead log keeps every committed transaction across a killed process; with it, syncing
// only at checkpoints (synchronous=NORMAL) is safe against kills and spares a full sync per commit.
// The mode is stored in the file, so a file written with the rollback journal is switched in place
// the first time it opens here; its tables and rows stay as they are. When the switch cannot be made
// now (another connection holds the file), the file stays in its journal mode with full syncs and
// the next start tries again.
void UseWriteAheadLog(SQLite::Database& db, const std::string& file) {
    std::string mode;
    try {
        SQLite::Statement pragma(db, "PRAGMA journal_mode=WAL");
        if (pragma.executeStep()) mode = pragma.getColumn(0).getText("");
    } catch (const SQLite::Exception& e) {
        engine::log().warn("the database file '{}' keeps its rollback journal for now: {}", file, e.what());
        return;
    }
    if (mode != "wal") {
        engine::log().warn("the database file '{}' keeps the journal mode '{}'", file, mode);
        return;
    }
    (void)db.tryExec("PRAGMA synchronous=NORMAL");
}

} // namespace

// ---- SqliteDataReader ----

SqliteDataReader::SqliteDataReader(std::unique_ptr<SQLite::Statement> statement, std::string commandText)
    : statement_(std::move(statement)), commandText_(std::move(commandText)) {}

SqliteDataReader::~SqliteDataReader() = default;

bool SqliteDataReader::Read() {
    try {
        return statement_->executeStep();
    } catch (const SQLite::Exception& e) {
        throw DatabaseError("reading the rows of \"" + commandText_ + "\" failed: " + e.what());
    }
}

std::string SqliteDataReader::GetText(std::string_view column) const {
    try {
        return statement_->getColumn(std::string(column).c_str()).getText("");
    } catch (const SQLite::Exception& e) {
        throw DatabaseError("cannot read the column \"" + std::string(column) + "\" of \"" + commandText_ +
                            "\": " + e.what());
    }
}

int SqliteDataReader::GetInt32(std::string_view column) const {
    std::string text = GetText(column);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw DatabaseError("the column \"" + std::string(column) + "\" of \"" + commandText_ + "\" holds '" +
                            text + "', which is not a 32-bit integer");
    return value;
}

float SqliteDataReader::GetFloat(std::string_view column) const {
    std::string text = GetText(column);
    float value = 0;
#ifdef __cpp_lib_to_chars
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = ec == std::errc() && end == text.data() + text.size();
#else
    // A C++ library without floating-point from_chars (the browser build's, in the "C" locale).
    char* end = nullptr;
    errno = 0;
    value = std::strtof(text.c_str(), &end);
    const bool whole =
        errno == 0 && end == text.c_str() + text.size() && !std::isspace((unsigned char)text[0]);
#endif
    if (!whole || text.empty())
        throw DatabaseError("the column \"" + std::string(column) + "\" of \"" + commandText_ + "\" holds '" +
                            text + "', which is not a number");
    return value;
}

// ---- SqliteDataContext ----

std::string SqliteDataContext::DatabaseFilePath() {
    return DataFiles::DatabaseFile();
}

std::string SqliteDataContext::ConnectionString() {
    return "URI=file:" + DatabaseFilePath() + ";";
}

std::string SqliteDataContext::FileProblem(const std::string& file) {
    if (std::string what = SafeFiles::NotARegularFile(file); !what.empty()) return what;
    if (SafeFiles::KindOf(file) == SafeFiles::Kind::Missing) return "does not exist";
    const std::uintmax_t size = SafeFiles::SizeOf(file);
    if (size == 0) return "is empty (0 bytes): the progress it held is gone";
    // Every SQLite database starts with this header; a shorter file, or one without it, is not one.
    static constexpr char kHeader[] = "SQLite format 3";
    char start[sizeof kHeader] = {};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    const std::size_t read = f != nullptr ? std::fread(start, 1, sizeof start, f) : 0;
    if (f != nullptr) std::fclose(f);
    if (f == nullptr) return "cannot be read (" + std::string(std::strerror(errno)) + ")";
    if (size < 100 || read != sizeof start || std::memcmp(start, kHeader, sizeof start) != 0)
        return "is not a database (" + std::to_string(size) + " bytes that are not an SQLite file)";
    return {};
}

void SqliteDataContext::Harden(sqlite3* db) {
    // A save may come from a tool, or from another program through a link: its triggers would run
    // on the game's writes (keep a row as it was, loop, grow the file) and its views stand in for
    // tables. The game's schema has neither.
    (void)sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
#ifdef SQLITE_DBCONFIG_ENABLE_VIEW
    (void)sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
#endif
    (void)sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
#ifdef SQLITE_DBCONFIG_TRUSTED_SCHEMA
    (void)sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
#endif
}

void SqliteDataContext::CreateNewSave(const std::string& file) {
    const std::string part = SafeFiles::PartOf(file);
    try {
        SafeFiles::Remove(part); // a new save that an earlier start did not finish
        SafeFiles::RemoveJournals(part);
        SafeFiles::Step("create the new save");
        {
            SQLite::Database db(FileUri(part), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE |
                                                   SQLite::OPEN_URI | SQLITE_OPEN_NOFOLLOW);
            if (db.tryExec(SchemaCommand()) != SQLITE_OK)
                throw DatabaseError("cannot create the tables in the new save '" + part +
                                    "': " + db.getErrorMsg());
        }
        SafeFiles::SyncFile(part);
        SafeFiles::Replace(part, file);
    } catch (const SQLite::Exception& e) {
        (void)SafeFiles::Remove(part);
        throw DatabaseError("cannot create the database file '" + file + "': " + e.what() +
                            FolderProblem(std::filesystem::path(file).parent_path()));
    } catch (const SafeFiles::FileError& e) {
        std::error_code ec;
        std::filesystem::remove(part, ec);
        throw DatabaseError("cannot create the database file '" + file + "': " + e.what() +
                            FolderProblem(std::filesystem::path(file).parent_path()));
    }
}

SQLite::Database& SqliteDataContext::GetConnectionInstance() {
    std::unique_ptr<SQLite::Database>& connection = process().connection;
    if (connection) return *connection;

    const std::string file = DatabaseFilePath();
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // A folder that cannot be written cannot keep progress; said before SQLite fails on it with a
    // message of its own ("unable to open database file").
    if (std::string problem = FolderProblem(folder); !problem.empty())
        throw DatabaseError("cannot open the database file '" + file + "'" + problem);
    switch (SafeFiles::KindOf(file)) {
    case SafeFiles::Kind::Missing:
        CreateNewSave(file);
        break;
    case SafeFiles::Kind::Folder:
        throw DatabaseError("cannot open the database file '" + file + "': it is a folder, not a file");
    case SafeFiles::Kind::Regular:
    case SafeFiles::Kind::Link:
    case SafeFiles::Kind::Special:
        if (std::string problem = FileProblem(file); !problem.empty())
            throw DatabaseError("the saved game in the database file '" + file + "' " + problem);
        break;
    }
    std::unique_ptr<SQLite::Database> opened;
    try {
        // Never created here (a new save is made whole, above) and never through a link.
        opened = std::make_unique<SQLite::Database>(FileUri(file), SQLite::OPEN_READWRITE | SQLite::OPEN_URI |
                                                                       SQLITE_OPEN_NOFOLLOW);
    } catch (const SQLite::Exception& e) {
        throw DatabaseError("cannot open the database file '" + file + "': " + e.what() +
                            FolderProblem(folder));
    }
    Harden(opened->getHandle());
    // SQLite reads the file header only when it first needs it; asking for the schema here makes a
    // file that is not a database fail now, with its name, instead of in some later statement.
    if (opened->tryExec("select count(*) from sqlite_master") != SQLITE_OK)
        throw DatabaseError("the database file '" + file + "' cannot be used: " + opened->getErrorMsg());
    // A save cut short or with a flipped byte may still open; played on, it would lose what the
    // damaged pages held, or stop later with an error nobody can place. Checked once, here.
    {
        std::string verdict;
        try {
            SQLite::Statement check(*opened, "PRAGMA quick_check");
            while (check.executeStep()) {
                const std::string line = check.getColumn(0).getText("");
                if (line == "ok") continue;
                verdict += (verdict.empty() ? "" : "; ") + line;
            }
        } catch (const SQLite::Exception& e) {
            verdict = e.what();
        }
        if (!verdict.empty())
            throw DatabaseError("the saved game in the database file '" + file +
                                "' is damaged (SQLite's check finds: " + verdict + ")");
    }
    if (sqlite3_db_readonly(opened->getHandle(), "main") == 1)
        throw DatabaseError("the database file '" + file + "' can only be read, not written" +
                            FolderProblem(folder));
    if (process().writeAheadLog) UseWriteAheadLog(*opened, file);
    // Stored only once it is known to work, so a later call tries again rather than reusing a
    // connection that never opened.
    connection = std::move(opened);
    return *connection;
}

bool SqliteDataContext::Checkpoint() {
    SQLite::Database* db = OpenConnection();
    if (db == nullptr || process().savepointDepth > 0 || sqlite3_get_autocommit(db->getHandle()) == 0)
        return true;
    SafeFiles::Step("checkpoint");
    int logFrames = 0;
    int folded = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(db->getHandle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &folded);
    if (rc == SQLITE_OK) return true;
    engine::log().warn("the write-ahead log of '{}' could not be folded into it now: {}", DatabaseFilePath(),
                       db->getErrorMsg());
    return false;
}

void SqliteDataContext::BackUpTo(const std::string& file) {
    SQLite::Database& db = GetConnectionInstance();
    if (process().savepointDepth > 0 || sqlite3_get_autocommit(db.getHandle()) == 0)
        throw DatabaseError("no backup is written in the middle of a write");
    const std::string part = SafeFiles::PartOf(file);
    try {
        SafeFiles::Remove(part);
        SafeFiles::RemoveJournals(part);
        SafeFiles::Step("write the backup");
        // VACUUM INTO writes a consistent copy of the open save from this connection, with no second
        // connection to the save and nothing checked again: this save was checked when it opened.
        SQLite::Statement into(db, "VACUUM INTO ?");
        into.bind(1, FileUri(part));
        (void)into.exec();
        SafeFiles::SyncFile(part);
        SafeFiles::Replace(part, file);
    } catch (const std::exception& e) {
        // Never a part left behind: an empty or partial backup would be offered as the good save.
        std::error_code ec;
        std::filesystem::remove(part, ec);
        throw DatabaseError("the backup '" + file + "' was not written: " + e.what());
    }
}

void SqliteDataContext::CloseConnection() {
    process().connection.reset();
    process().savepointDepth = 0;
}

std::string SqliteDataContext::SchemaCommand() {
    using S = SettingsTable;
    using T = GameTypeTable;
    using G = GunTable;
    using P = PlayerTable;
    using L = PlayerHasGunTable;
    const std::string settings =
        Concat("CREATE TABLE IF NOT EXISTS ", S::TableName, " (", S::Id, " INTEGER PRIMARY KEY, ",
               S::AudioVolume, " INTEGER ,", S::CoinsCounter, " INTEGER, ", S::DiamondCounter, " INTEGER, ",
               S::AdsRemoved, " INTEGER ,", S::MainGameTypeId, " INTEGER);");
    const std::string gameType =
        Concat("CREATE TABLE IF NOT EXISTS ", T::TableName, " (", T::Id, " INTEGER PRIMARY KEY, ", T::Level,
               " INTEGER ,", T::Name, " text, ", T::PictureUrl, " text, ", T::MainPlayerId, " INTEGER ,",
               T::SettingsId, " INTEGER);");
    const std::string gun =
        Concat("CREATE TABLE IF NOT EXISTS ", G::TableName, " (", G::Id, " INTEGER PRIMARY KEY, ", G::Name,
               " text ,", G::PriceValue, " INTEGER, ", G::PriceType, " text, ", G::IsBought, " INTEGER ,",
               G::PictureUrl, " text);");
    const std::string player =
        Concat("CREATE TABLE IF NOT EXISTS ", P::TableName, " (", P::Id, " INTEGER PRIMARY KEY, ", P::Name,
               " text ,", P::PriceValue, " INTEGER, ", P::PriceType, " text, ", P::IsBought, " INTEGER ,",
               P::MainGunId, " INTEGER ,", P::GametypeId, " INTEGER ,", P::PictureUrl, " text,FOREIGN KEY(",
               P::GametypeId, ") REFERENCES ", T::TableName, "(", T::Id, "),FOREIGN KEY(", P::MainGunId,
               ") REFERENCES ", G::TableName, "(", G::Id, "));");
    const std::string playerHasGun =
        Concat(" CREATE TABLE IF NOT EXISTS ", L::TableName, " (", L::PlayerId, " INTEGER , ", L::GunId,
               " INTEGER , PRIMARY KEY (", L::GunId, ",", L::PlayerId, "),FOREIGN KEY(", L::GunId,
               ") REFERENCES ", G::TableName, "(", G::Id, "),FOREIGN KEY(", L::PlayerId, ") REFERENCES ",
               P::TableName, "(", P::Id, "));");
    return Concat(settings, " ", gameType, "  ", gun, "  ", player, " ", playerHasGun);
}

void SqliteDataContext::CreateLookupIndexes() {
    // The link table's key starts with the gun, so the links of one car ("where player_id = ...",
    // read for every car of the game type and deleted for every car it writes) were a scan of the
    // whole table: a save with many cars took a time that grew with their square.
    ExecuteNonQuery(Concat("CREATE INDEX IF NOT EXISTS player_has_gun_by_player ON ",
                           PlayerHasGunTable::TableName, " (", PlayerHasGunTable::PlayerId, ")"));
}

void SqliteDataContext::createDataBase() {
    SQLite::Database& db = GetConnectionInstance();
    // A new save has none of the five tables and gets them all; a save with every one is used as it
    // is. A save with some of them lost the others (a tool, a bad copy): making them again, empty,
    // would throw away the progress they held and break the ones left, so it is refused untouched.
    std::string missing;
    int present = 0;
    for (std::string_view table : {SettingsTable::TableName, GameTypeTable::TableName, GunTable::TableName,
                                   PlayerTable::TableName, PlayerHasGunTable::TableName}) {
        SQLite::Statement query(db, "select count(*) from sqlite_master where type = 'table' and name = ?");
        query.bind(1, std::string(table));
        if (query.executeStep() && query.getColumn(0).getInt() > 0) {
            ++present;
        } else {
            missing += std::string(missing.empty() ? "" : ", ") + "\"" + std::string(table) + "\"";
        }
    }
    if (present > 0 && !missing.empty())
        throw DatabaseError("the saved game in the database file '" + DatabaseFilePath() +
                            "' is broken: it has no table " + missing + " of the five it needs");
    const std::string command = SchemaCommand();
    if (db.tryExec(command) != SQLITE_OK)
        throw DatabaseError("cannot create the tables in the database file '" + DatabaseFilePath() +
                            "': " + db.getErrorMsg());
}

std::unique_ptr<SqliteDataReader> SqliteDataContext::ExecuteReader(const std::string& commandText) {
    try {
        SQLite::Database& db = GetConnectionInstance();
        return std::make_unique<SqliteDataReader>(std::make_unique<SQLite::Statement>(db, commandText),
                                                  commandText);
    } catch (const std::exception&) {
        // "No reader" is the answer to any statement that cannot run; callers raise their own error.
        return nullptr;
    }
}

std::unique_ptr<SqliteDataReader> SqliteDataContext::ExecuteReaderOrThrow(const std::string& commandText) {
    SQLite::Database& db = GetConnectionInstance();
    try {
        return std::make_unique<SqliteDataReader>(std::make_unique<SQLite::Statement>(db, commandText),
                                                  commandText);
    } catch (const SQLite::Exception& e) {
        throw DatabaseError("cannot read \"" + commandText + "\" from the database file '" +
                            DatabaseFilePath() + "': " + e.what());
    }
}

namespace {
// Failures of the file rather than of the statement: the write did not reach the disk. A rejected
// statement (an insert of a row that is stored already) is none of these.
bool IsStorageFailure(int code) {
    switch (code & 0xFF) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}
} // namespace

int SqliteDataContext::StorageFailures() {
    return writeFailures().storage;
}

const std::string& SqliteDataContext::LastStorageFailure() {
    return writeFailures().lastStorage;
}

bool SqliteDataContext::TryExecute(const char* commandText, bool expectChange) {
    std::string reason;
    bool ofTheFile = true; // a connection that cannot open is a failure of the file
    bool refused = false;
    try {
        SQLite::Database& db = GetConnectionInstance();
        const long long changesBefore = sqlite3_total_changes64(db.getHandle());
        const int code = db.tryExec(commandText);
        if (code == SQLITE_OK && (!expectChange || sqlite3_total_changes64(db.getHandle()) > changesBefore))
            return true;
        if (code == SQLITE_OK) {
            // The row it was meant for is gone, or something kept it as it was: what the write
            // carried is not in the file, as surely as if the disk had refused it.
            reason = "the write changed no row of the saved game";
        } else {
            reason = db.getErrorMsg();
            // An update of a stored row that the database refuses (a foreign schema's constraint)
            // keeps nothing of it either; only an insert of a stored row is a refusal the game expects.
            ofTheFile = expectChange || IsStorageFailure(code) || IsStorageFailure(db.getExtendedErrorCode());
            refused = !expectChange && (code & 0xFF) == SQLITE_CONSTRAINT;
        }
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // Writes never report failure to their callers (see the file comment). Every failure is counted,
    // and its reason logged the first time it is seen, so a full disk does not flood the log; one
    // that did not reach the file is counted apart too, so the services that keep the progress can
    // tell and write it again. An insert of a row that is stored already is how the seeding and the
    // repositories' Add keep what exists: counted apart as well, and logged for debugging only.
    WriteFailures& failures = writeFailures();
    ++failures.count;
    if (ofTheFile) {
        ++failures.storage;
        failures.lastStorage = reason;
    }
    if (refused) ++failures.refused;
    if (std::find(failures.reasons.begin(), failures.reasons.end(), reason) == failures.reasons.end()) {
        failures.reasons.push_back(reason);
        engine::log().log(refused ? spdlog::level::debug : spdlog::level::err,
                          "a write to the database file '{}' did not run: {} (first seen on \"{}\")",
                          DatabaseFilePath(), reason, commandText);
    }
    return false;
}

const WriteFailures& SqliteDataContext::FailedWrites() {
    return writeFailures();
}

void SqliteDataContext::ExecuteNonQuery(const std::string& commandText) {
    (void)TryExecute(commandText.c_str());
}

void SqliteDataContext::ExecuteUpdate(const std::string& commandText) {
    (void)TryExecute(commandText.c_str(), true);
}

void SqliteDataContext::SetWriteAheadLog(bool enabled) {
    process().writeAheadLog = enabled;
}

bool SqliteDataContext::WriteAheadLog() {
    return process().writeAheadLog;
}

void SqliteDataContext::SetTransactionsEnabled(bool enabled) {
    process().transactionsEnabled = enabled;
}

bool SqliteDataContext::TransactionsEnabled() {
    return process().transactionsEnabled;
}

SQLite::Database* SqliteDataContext::OpenConnection() {
    return process().connection.get();
}

// ---- SqliteTransaction ----

SqliteTransaction::SqliteTransaction() {
    if (!process().transactionsEnabled) return;
    open_ = SqliteDataContext::TryExecute("SAVEPOINT rb_write");
    if (open_) ++process().savepointDepth;
}

SqliteTransaction::~SqliteTransaction() {
    if (open_) RollBack();
}

void SqliteTransaction::Commit() {
    if (open_) Release();
}

// A failed outermost release (a full disk, say) can leave SQLite inside the transaction; it is ended
// here, so later statements do not pile up in a transaction that never commits.
void SqliteTransaction::Release() {
    open_ = false;
    const int depth = --process().savepointDepth;
    if (!SqliteDataContext::TryExecute("RELEASE rb_write") && depth == 0) EndLeftOverTransaction();
}

void SqliteTransaction::RollBack() {
    open_ = false;
    const int depth = --process().savepointDepth;
    (void)SqliteDataContext::TryExecute("ROLLBACK TO rb_write; RELEASE rb_write");
    if (depth == 0) EndLeftOverTransaction();
}

void SqliteTransaction::EndLeftOverTransaction() {
    SQLite::Database* connection = SqliteDataContext::OpenConnection();
    if (connection != nullptr && sqlite3_get_autocommit(connection->getHandle()) == 0)
        (void)SqliteDataContext::TryExecute("ROLLBACK");
}

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase
