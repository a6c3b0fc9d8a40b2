#pragma once
// The one shared SQLite connection of the process (held by the run state, StorageRunSlot), the schema, and
// the two ways to run SQL text.
//
// The connection runs with a write-ahead log and synchronous=NORMAL: a commit is kept once it
// returns, even if the process is killed right after.
//
// Writes never report failure to their callers: ExecuteNonQuery swallows every error, which is what
// lets the seeding insert rows that may already exist. Each failure is counted in the run state
// and its reason logged once (WriteFailures); those of the file are counted apart, so the services
// that keep the progress can tell (SaveReport). Reads that cannot run give no reader; their callers
// raise.
// Opening is the exception: a data folder that cannot hold the file, or a file that is not a
// database, throws DatabaseError naming the file, so the launcher can log it. A save that existed
// is never taken for a new game: an empty file, one that is not a database, one that fails SQLite's
// quick check (cut short, a flipped byte), a link or a special file in its place are all refused as
// a broken save. A new save is made beside its place with the schema and renamed into it, so the
// game itself never leaves an empty one. The connection runs no triggers and no views, which a
// save may carry from a tool: what the game writes is what the file keeps.
//
// The write-ahead log is folded into the file at the resting points (Checkpoint), and the backup
// of the last good save is written from this connection (BackUpTo).
//
// Repository operations that issue several statements group them in a SqliteTransaction (a
// savepoint, so groups nest): a crash between the statements leaves no half-written car.

#include "Structure/CoreLayer/Interfaces/SaveStorage.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite
struct sqlite3;

namespace Structure {
struct WriteFailures;
}

namespace Structure::InfraStructureLayer::Database::SqliteDatabase {

/// The core's error of a save that cannot be read or used (CoreLayer/Interfaces/SaveStorage.h).
using DatabaseError = CoreLayer::Interfaces::DatabaseError;

/// A forward-only reader over the rows of one statement. Read() steps to the next row; columns are
/// read by name, always through their text (an integer column gives its decimal digits, NULL "").
class SqliteDataReader {
public:
    SqliteDataReader(std::unique_ptr<SQLite::Statement> statement, std::string commandText);
    ~SqliteDataReader();
    SqliteDataReader(const SqliteDataReader&) = delete;
    SqliteDataReader& operator=(const SqliteDataReader&) = delete;

    /// Steps to the next row; false when there is none. Throws DatabaseError when stepping fails.
    bool Read();
    /// The column's value as text. Throws DatabaseError for an unknown column or before Read().
    [[nodiscard]] std::string GetText(std::string_view column) const;
    /// The column's text parsed as a decimal 32-bit integer; throws DatabaseError naming the column.
    [[nodiscard]] int GetInt32(std::string_view column) const;
    /// The column's text parsed as a float; throws DatabaseError naming the column.
    [[nodiscard]] float GetFloat(std::string_view column) const;

private:
    std::unique_ptr<SQLite::Statement> statement_;
    std::string commandText_;
};

/// InfraStructureLayer's slot of the run state (engine/RunState.h): the one open connection and its
/// write grouping. A new run has no connection; the connection closes when the slot ends.
struct StorageRunSlot {
    StorageRunSlot();
    ~StorageRunSlot();
    StorageRunSlot(const StorageRunSlot&) = delete;
    StorageRunSlot& operator=(const StorageRunSlot&) = delete;

    std::unique_ptr<SQLite::Database> connection;
    int savepointDepth = 0;
    bool transactionsEnabled = true;
    /// Whether connections opened from now on use a write-ahead log.
    bool writeAheadLog = true;
};

class SqliteDataContext {
public:
    SqliteDataContext() = delete;

    /// Creates every table that does not exist yet. Throws DatabaseError when the file cannot be
    /// opened or a statement is rejected.
    static void createDataBase();
    /// Runs a statement that returns rows; nullptr when it cannot run (nothing is logged).
    static std::unique_ptr<SqliteDataReader> ExecuteReader(const std::string& commandText);
    /// ExecuteReader for the repositories' reads: when the statement cannot run, throws DatabaseError
    /// naming the statement, the file and SQLite's reason instead of giving no reader.
    static std::unique_ptr<SqliteDataReader> ExecuteReaderOrThrow(const std::string& commandText);
    /// Runs one or more statements that return no rows; every failure is swallowed, counted and its
    /// reason logged the first time it is seen. Those of the file (a full disk, a lock held
    /// elsewhere, an I/O error) are counted apart too: see StorageFailures().
    static void ExecuteNonQuery(const std::string& commandText);
    /// ExecuteNonQuery for a statement that must change a stored row (the update of a row the game
    /// read): when it changes none, or fails for any reason (a constraint of a foreign schema too),
    /// the write did not keep what it carried and counts as one that did not reach the file.
    static void ExecuteUpdate(const std::string& commandText);
    /// The writes that failed in the run state at work (a count and the distinct reasons).
    [[nodiscard]] static const Structure::WriteFailures& FailedWrites();

    /// How many writes so far did not reach the file (a statement the database rejects, such as an
    /// insert of a stored id, is not counted). Compared before and after a write, it tells whether
    /// the write was kept.
    [[nodiscard]] static int StorageFailures();
    /// SQLite's message for the last of them.
    [[nodiscard]] static const std::string& LastStorageFailure();

    /// The five CREATE statements joined into the one command that createDataBase runs.
    static std::string SchemaCommand();
    /// Adds the lookup indexes the repositories' reads need (the links of one car), if missing.
    /// They hold no data of their own and leave the tables as they are; run inside the seeding's
    /// transaction, so a start that fails takes them back out with everything else. A write that
    /// does not land is counted like any other (the reads are then only slower).
    static void CreateLookupIndexes();
    /// BaseDataPath + "sqliteDatabase.db".
    static std::string DatabaseFilePath();
    /// "URI=file:" + the database file + ";", the connection's description as the game states it.
    static std::string ConnectionString();

    /// A resting point: folds the write-ahead log into the database file and empties it, so the file
    /// alone holds the progress. Nothing when no connection is open or a write group is; false when
    /// it could not be done (logged).
    static bool Checkpoint();
    /// Writes the save as it is now, from the open connection, to `file`: beside it first, synced,
    /// then renamed over it, so `file` is the old backup or the new one, never a part. Throws
    /// DatabaseError when it cannot (nothing of `file` is changed then).
    static void BackUpTo(const std::string& file);

    /// Why the file cannot be opened as a save (it is empty, not a database, a link, a folder or a
    /// special file), in words that begin after the file's name; empty when it can be tried.
    [[nodiscard]] static std::string FileProblem(const std::string& file);
    /// What every connection to a save is set to: no triggers, no views, no writes to the schema
    /// tables, and the schema is not trusted to call functions.
    static void Harden(sqlite3* db);

    /// Closes the shared connection; the next operation opens it again at the current BaseDataPath.
    /// For tests and tools that switch data folders; no reader may be alive.
    static void CloseConnection();

    /// Whether connections opened from now on switch the file to a write-ahead log with
    /// synchronous=NORMAL (on by default). Off, a file keeps the mode it has; a new one gets SQLite's
    /// rollback journal with full syncs. The benchmarks and the kill test compare both.
    static void SetWriteAheadLog(bool enabled);
    [[nodiscard]] static bool WriteAheadLog();

    /// Grouping of multi-statement writes (on by default). Off, every statement commits on its own;
    /// the benchmarks use this to measure what grouping saves.
    static void SetTransactionsEnabled(bool enabled);
    [[nodiscard]] static bool TransactionsEnabled();

private:
    friend class SqliteTransaction;
    /// The connection of the run state at work (StorageRunSlot), opened on the first call.
    static SQLite::Database& GetConnectionInstance();
    /// The connection when it is open, without opening it.
    static SQLite::Database* OpenConnection();
    /// Runs statements; false when any failed. `expectChange`: the statement must change a row.
    static bool TryExecute(const char* commandText, bool expectChange = false);
    /// Makes a new save at `file`: the schema, written beside it and renamed into its place.
    static void CreateNewSave(const std::string& file);
};

/// A savepoint on the shared connection: what runs while it is open lands together, or not at all
/// when it is destroyed without Commit() (an exception went through). Like every write, failures of
/// the savepoint statements themselves are swallowed.
class SqliteTransaction {
public:
    SqliteTransaction();
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();

private:
    void Release();
    void RollBack();
    /// Ends a transaction SQLite kept open after the outermost savepoint failed to end.
    static void EndLeftOverTransaction();

    bool open_ = false;
};

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase
