// The shared connection, the schema, the two ways to run SQL text, savepoints, and broken files.
#include "DatabaseFixture.h"

#include "Structure/CoreLayer/Entities/GunEntity.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/GunRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"

#include "LogCapture.h"
#include "Structure/ProcessState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace game_support;
using Structure::CoreLayer::Entities::GunEntity;
using Structure::InfraStructureLayer::Database::RealmDatabase::GunRepositorySqlite;
using Structure::InfraStructureLayer::Database::SqliteDatabase::DatabaseError;
using Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteTransaction;
using testing::ElementsAre;
using testing::HasSubstr;

// Exercises the shared SQLite connection from the outside. Each test points the process at its own
// data folder, writes through SqliteDataContext, a repository or a SqliteTransaction, and reads
// the stored result back with Row and Rows, which join the columns of a row with a bar. The later
// groups feed it places that cannot hold a database, and nested transactions. Row and Rows see
// only what has been committed, so they also show when a write really lands.
class DataContext : public DatabaseFixture {};

TEST_F(DataContext, FirstOpenCreatesTheFileWithTheFiveTablesInColumnOrder) {
    // Without this check a file left in the folder would make the existence check after
    // createDataBase prove nothing.
    ASSERT_FALSE(std::filesystem::exists(DatabaseFile()));
    SqliteDataContext::createDataBase();
    ASSERT_TRUE(std::filesystem::exists(DatabaseFile()));
    EXPECT_EQ(SqliteDataContext::ConnectionString(),
              "URI=file:" + data_.path().string() + "/sqliteDatabase.db;");

    // Sorting by name keeps the check free of the order in which the schema creates its tables,
    // and the type filter leaves out the index that SQLite adds for the link table's key.
    EXPECT_THAT(Rows("select name from sqlite_master where type = 'table' order by name"),
                ElementsAre("gameType", "gun", "player", "player_has_gun", "settings"));
    // Each column comes back as name, type and key position. SQLite gives 0 for a column outside
    // the primary key and otherwise its place in the key counted from 1, so "id INTEGER 1" is a
    // key of one column. Sorting by cid gives the physical order, the order in which "select *"
    // returns values.
    auto columns = [&](const std::string& table) {
        return Rows("select name || ' ' || type || ' ' || pk from pragma_table_info('" + table +
                    "') order by cid");
    };
    EXPECT_THAT(columns("settings"),
                ElementsAre("id INTEGER 1", "audioVolume INTEGER 0", "coinsCounter INTEGER 0",
                            "diamondCounter INTEGER 0", "adsRemoved INTEGER 0", "gameTypeId INTEGER 0"));
    EXPECT_THAT(columns("gameType"),
                ElementsAre("id INTEGER 1", "level INTEGER 0", "name TEXT 0", "pictureUrl TEXT 0",
                            "mainPlayerid INTEGER 0", "settingsId INTEGER 0"));
    EXPECT_THAT(columns("gun"), ElementsAre("id INTEGER 1", "name TEXT 0", "price INTEGER 0",
                                            "priceType TEXT 0", "isBought INTEGER 0", "pictureUrl TEXT 0"));
    EXPECT_THAT(columns("player"),
                ElementsAre("id INTEGER 1", "name TEXT 0", "price INTEGER 0", "priceType TEXT 0",
                            "isBought INTEGER 0", "mainGunId INTEGER 0", "gameTypeId INTEGER 0",
                            "pictureUrl TEXT 0"));
    // The link table's key is (gun_id, player_id), in that order.
    EXPECT_THAT(columns("player_has_gun"), ElementsAre("player_id INTEGER 2", "gun_id INTEGER 1"));
    // Foreign keys are a setting of the connection, not of the file. While they are off, a link or
    // a game type may name a row that does not exist.
    EXPECT_EQ(Row("pragma foreign_keys"), "0");
}

// Runs the schema command twice more over a stored row: once on the open connection and once after
// closing, when the file is opened afresh. The row has to survive both.
TEST_F(DataContext, CreatingTheSchemaAgainKeepsEveryRow) {
    SqliteDataContext::createDataBase();
    SqliteDataContext::ExecuteNonQuery("insert into gun(id,name) values(4,'Scorcher')");
    SqliteDataContext::createDataBase();
    SqliteDataContext::CloseConnection();
    SqliteDataContext::createDataBase();
    EXPECT_EQ(Row("select id, name from gun"), "4|Scorcher");
    // An INTEGER primary key of one column is the row id itself and needs no index, so only the
    // link table's two-column key adds an entry: 5 + 1 = 6.
    EXPECT_EQ(Rows("select name from sqlite_master").size(),
              6u); // five tables and the link table's key index
}

// A save of the release before the write-ahead log: the rollback journal, full syncs, the same
// tables. It opens as it is and is switched to the log in place, rows and all.
TEST_F(DataContext, ASaveWithTheRollbackJournalOpensAndSwitchesToTheWriteAheadLogInPlace) {
    {
        // The enclosing block closes this handle before the game opens the file. Switching the
        // journal mode needs the file to itself, so a second open connection would get in the way.
        SQLite::Database old(DatabaseFile().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        old.exec(SqliteDataContext::SchemaCommand());
        old.exec("insert into gun(id,name,price,priceType,isBought,pictureUrl) "
                 "values(4,'Scorcher',300,'coins',1,'')");
        // Makes sure the test really starts from a rollback journal, as otherwise the switch below
        // would go untested.
        ASSERT_EQ(old.execAndGet("pragma journal_mode").getString(), "delete");
    }
    SqliteDataContext::createDataBase();
    // The write-ahead mode is recorded in the file, so any connection that asks sees it.
    EXPECT_EQ(Row("pragma journal_mode"), "wal");
    {
        // Unlike the journal mode, the sync level belongs to a connection, so it has to be asked
        // over the shared one. The block drops the reader before that connection is used for a
        // write and then closed.
        auto sync = SqliteDataContext::ExecuteReader("pragma synchronous");
        ASSERT_TRUE(sync && sync->Read());
        EXPECT_EQ(sync->GetText("synchronous"), "1") << "NORMAL";
    }
    EXPECT_EQ(GunRepositorySqlite().GetById(4)->Name, "Scorcher");
    // This row is written after the switch, so the next check needs both the row from the old file
    // and the one that went through the log.
    SqliteDataContext::ExecuteNonQuery("insert into gun(id,name) values(5,'Hailstorm')");
    // Readable by any SQLite, while the game holds the file and after it has let it go.
    EXPECT_THAT(Rows("select id from gun order by id"), ElementsAre("4", "5"));
    SqliteDataContext::CloseConnection();
    // The last connection to close copies the log into the main file and deletes it. This is asked
    // before the next Rows, since opening the file again may bring a log back.
    EXPECT_FALSE(std::filesystem::exists(DatabaseFile().string() + "-wal")) << "checkpointed on close";
    EXPECT_THAT(Rows("select id from gun order by id"), ElementsAre("4", "5"));
}

// The four texts cover a taken key, an unknown table, a syntax error and a text with no statement
// at all. Row 4 must still be named "first" afterwards, so a refused insert does not replace what
// is stored.
TEST_F(DataContext, ExecuteNonQuerySwallowsEveryFailure) {
    SqliteDataContext::createDataBase();
    SqliteDataContext::ExecuteNonQuery("insert into gun(id,name) values(4,'first')");
    for (const char* failing : {"insert into gun(id,name) values(4,'second')",
                                "insert into nowhere values(1)", "this is not sql", ""})
        EXPECT_NO_THROW(SqliteDataContext::ExecuteNonQuery(failing)) << failing;
    EXPECT_EQ(Row("select name from gun where id = 4"), "first");

    // Several statements in one text run in order.
    SqliteDataContext::ExecuteNonQuery(
        "insert into gun(id,name) values(5,'a'); update gun set name='b' where id=5;");
    // The update finds the row only if the insert before it has already run, so the name "b"
    // proves the order.
    EXPECT_EQ(Row("select name from gun where id = 5"), "b");
}

// Five failures of two kinds show how the counters split: a taken key counts as refused, an
// unknown table counts in the total alone, and storage stays at zero for both.
TEST_F(DataContext, FailedWritesAreCountedAndEachReasonIsLoggedOnce) {
    // Capturing starts before the database is opened, so a stray line from opening would also
    // break the check for exactly one logged line.
    const game_support::LogCapture log;

    SqliteDataContext::createDataBase();
    SqliteDataContext::ExecuteNonQuery("insert into gun(id,name) values(4,'first')");
    EXPECT_EQ(SqliteDataContext::FailedWrites().count, 0);
    for (int i = 0; i < 3; ++i)
        SqliteDataContext::ExecuteNonQuery("insert into gun(id,name) values(4,'again')");
    // Two different statements fail with the same message, which shows that reasons are told apart
    // by the message and not by the SQL text.
    SqliteDataContext::ExecuteNonQuery("insert into nowhere values(1)");
    SqliteDataContext::ExecuteNonQuery("insert into nowhere values(2)");

    // This refers to the counters of the current process state. After PointAt below,
    // FailedWrites() is called anew instead of reusing the reference.
    const Structure::WriteFailures& failures = SqliteDataContext::FailedWrites();
    // Three repeated inserts of row 4 and two inserts into the unknown table: 3 + 2 = 5.
    EXPECT_EQ(failures.count, 5);
    EXPECT_EQ(failures.refused, 3) << "the inserts of a stored row";
    EXPECT_EQ(failures.storage, 0) << "the file took every write it was given";
    // The reasons stand in the order in which they were first seen, one entry each however often
    // they recur.
    EXPECT_THAT(failures.reasons, ElementsAre(HasSubstr("UNIQUE constraint failed: gun.id"),
                                              HasSubstr("no such table: nowhere")));
    // An insert of a stored row is how the seeding keeps what exists: no error. The other reason is
    // logged once, with the file and the first statement it was seen on.
    const std::vector<std::string> logged = log.lines();
    // Five failures give one line: the three refusals are not logged, and the two others share a
    // reason.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr(DatabaseFile().string()));
    EXPECT_THAT(logged[0], HasSubstr("no such table: nowhere"));
    EXPECT_THAT(logged[0], HasSubstr("values(1)"));

    // A new process state starts counting again.
    PointAt(data_.path());
    EXPECT_EQ(SqliteDataContext::FailedWrites().count, 0);
}

// Contrasts the two ways to read: ExecuteReader answers a statement that cannot run with null,
// while ExecuteReaderOrThrow raises DatabaseError. It then checks how a reader treats NULL, a
// wrong type and an unknown column.
TEST_F(DataContext, ExecuteReaderGivesNoReaderForAStatementThatCannotRun) {
    SqliteDataContext::createDataBase();
    EXPECT_EQ(SqliteDataContext::ExecuteReader("select * from nowhere"), nullptr);
    EXPECT_EQ(SqliteDataContext::ExecuteReader("selec nothing"), nullptr);
    EXPECT_THROW(SqliteDataContext::ExecuteReaderOrThrow("select * from nowhere"), DatabaseError);

    // The pictureUrl column is left out, so it is stored as NULL for the text and number checks
    // below.
    SqliteDataContext::ExecuteNonQuery("insert into gun(id,name,price) values(7,'Rail Storm',5000)");
    auto reader = SqliteDataContext::ExecuteReader("select * from gun where id = 7");
    ASSERT_NE(reader, nullptr);
    // A new reader stands before the first row, so Read has to succeed once before any column is
    // fetched.
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(reader->GetInt32("price"), 5000);
    EXPECT_EQ(reader->GetText("name"), "Rail Storm");
    EXPECT_EQ(reader->GetText("pictureUrl"), ""); // NULL reads as empty text
    // Caught by hand because the message matters too: it has to name the column in quotes.
    try {
        (void)reader->GetInt32("pictureUrl");
        ADD_FAILURE() << "an empty text is not a number";
    } catch (const DatabaseError& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"pictureUrl\""));
    }
    EXPECT_THROW((void)reader->GetText("nosuchcolumn"), DatabaseError);
    // The id matches one row, so the second Read reports the end.
    EXPECT_FALSE(reader->Read());
}

// The names hold a lone quote, a text that would end the statement and drop the table if pasted
// into it, and two quotes in a row, which would come back as one if SQL read them as an escape.
TEST_F(DataContext, AQuoteInATextIsStoredAsWritten) {
    SqliteDataContext::createDataBase();
    GunRepositorySqlite guns;
    for (const std::string name : {"O'Hara's Cannon", "x'); drop table gun; --", "''"}) {
        auto gun = std::make_shared<GunEntity>();
        gun->Id = 9;
        gun->Name = name;
        gun->PriceType = "it's coins";
        // Add leaves a stored row as it is, so without this delete the second and third names
        // would read back as the first. On the first pass there is no row and the delete does
        // nothing.
        guns.Delete(9);
        guns.Add(gun);
        auto read = guns.GetById(9);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(read->Name, name);
        EXPECT_EQ(read->PriceType, "it's coins");
    }
    EXPECT_EQ(Rows("select name from sqlite_master where name = 'gun'").size(), 1u);
}

// In a URI "#" starts the fragment, "?" starts the query and "%20" stands for a space. A path put
// into one unescaped would be cut at "#", and the file would land outside this folder.
TEST_F(DataContext, AFolderNameWithUriCharactersHoldsTheFile) {
    const auto folder = data_.path() / "save #1?x=%20";
    std::filesystem::create_directories(folder);
    PointAt(folder);
    SqliteDataContext::createDataBase();
    EXPECT_TRUE(std::filesystem::exists(folder / "sqliteDatabase.db"));
}

// ---- files and folders that cannot hold the database ----

struct BrokenPlace {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Prepares the data folder inside a scratch folder and returns it.
    std::filesystem::path (*make)(const std::filesystem::path& scratch);
    // Text that the error message has to contain besides the path of the file.
    const char* reason;
};

// SQLite opens such a file without complaint and looks at its header only when a statement first
// needs it, so this failure comes later than the two below.
std::filesystem::path NotADatabase(const std::filesystem::path& scratch) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything opens the file.
    std::ofstream(scratch / "sqliteDatabase.db", std::ios::binary)
        << "these are the notes of a player, not a database; they are long enough to fill a header of one "
           "hundred bytes, which is what the check reads first.";
    return scratch;
}
// Returns a folder whose parent is a plain file, so neither the folder nor a database in it can be
// created.
std::filesystem::path UnderAFile(const std::filesystem::path& scratch) {
    std::ofstream(scratch / "plain-file") << "x";
    return scratch / "plain-file" / "data";
}
// Here the folder is sound, but a directory already has the name the database file needs.
std::filesystem::path DatabaseIsAFolder(const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch / "sqliteDatabase.db");
    return scratch;
}

class BrokenDatabase : public DatabaseFixture, public ::testing::WithParamInterface<BrokenPlace> {};

// For each place the open has to fail with the file path and the expected reason, and the other
// entry points have to fail in their usual ways. A good folder then has to open in the same
// process.
TEST_P(BrokenDatabase, FailsWithAClearMessageAndOpensOnceMended) {
    const auto folder = GetParam().make(data_.path());
    // Set directly: the data folder of the platform is created on demand, this one must stay broken.
    engine::Application::setPersistentDataPath(folder);
    // Drops any connection to the earlier folder, so the next call has to open the file at the new
    // path.
    SqliteDataContext::CloseConnection();
    const std::string file = (folder / "sqliteDatabase.db").string();
    try {
        SqliteDataContext::createDataBase();
        ADD_FAILURE() << "a broken place must not open";
    } catch (const DatabaseError& e) {
        EXPECT_THAT(e.what(), HasSubstr(file));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().reason));
    }
    // Without a database the callers differ: ExecuteNonQuery swallows the failure, ExecuteReader
    // returns null, and the repository passes the DatabaseError on.
    EXPECT_NO_THROW(SqliteDataContext::ExecuteNonQuery("insert into gun(id) values(1)"));
    EXPECT_EQ(SqliteDataContext::ExecuteReader("select * from gun"), nullptr);
    EXPECT_THROW(GunRepositorySqlite().GetById(1), DatabaseError);

    // Nothing half-open was kept: pointed at a good folder, the next call opens it.
    PointAt(data_.path() / "good");
    // The good folder lies beside the broken file, which stays as it was, so success here cannot
    // come from a repair.
    std::filesystem::create_directories(data_.path() / "good");
    EXPECT_NO_THROW(SqliteDataContext::createDataBase());
}

// The lambda turns the name of each place into the test's suffix, as in
// "Places/BrokenDatabase.FailsWithAClearMessageAndOpensOnceMended/NotADatabase".
INSTANTIATE_TEST_SUITE_P(Places, BrokenDatabase,
                         ::testing::Values(BrokenPlace{"NotADatabase", NotADatabase, "not a database"},
                                           BrokenPlace{"FolderUnderAFile", UnderAFile, "cannot open"},
                                           BrokenPlace{"FileIsAFolder", DatabaseIsAFolder, "cannot open"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Permissions do not bind root, so as root the check runs in a child that has given up root.
class ReadOnlyPlaces : public DatabaseFixture {
protected:
    // Tries to open the database in a child process and reports through its exit code: 0 when the
    // error names both folder and reason, 2 when root could not be given up, 3 when the message
    // lacks one of them, 4 when the database opened. The group is changed before the user, since a
    // process that is no longer root may not change its group.
    void ExpectRefused(const std::filesystem::path& folder, const std::string& reason) {
        // Set before the child starts, so the child inherits the folder and opens the database by
        // itself.
        PointAt(folder);
        EXPECT_EXIT(
            {
                if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
                try {
                    SqliteDataContext::createDataBase();
                } catch (const DatabaseError& e) {
                    const std::string what = e.what();
                    // _Exit runs no destructors or exit handlers, so the child does not tear down
                    // the fixture that the parent still uses.
                    std::_Exit(what.find(folder.string()) != std::string::npos &&
                                       what.find(reason) != std::string::npos
                                   ? 0
                                   : 3);
                }
                std::_Exit(4);
            },
            ::testing::ExitedWithCode(0), "");
    }
};

TEST_F(ReadOnlyPlaces, AFolderThatCannotBeWrittenFailsWithAClearMessage) {
    const auto folder = data_.path() / "locked";
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    // The child may run as another user and has to pass through this outer folder. Otherwise it
    // would be refused for the wrong reason.
    std::filesystem::permissions(data_.path(), std::filesystem::perms::all);
    // The folder can be listed and entered, but no file can be created in it. Both owner and
    // others are set, because the child may be either.
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    ExpectRefused(folder, "not writable");
    // This is reached even when the check fails, since EXPECT_EXIT records a failure without
    // leaving the test.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

TEST_F(ReadOnlyPlaces, AFileThatCannotBeWrittenFailsWithAClearMessage) {
    SqliteDataContext::createDataBase();
    // Closing folds the log into the main file, so the read-only file below is complete by itself.
    SqliteDataContext::CloseConnection();
    // The folder stays writable for the child, so the refusal can only come from the file's own
    // permissions.
    std::filesystem::permissions(data_.path(), std::filesystem::perms::all);
    std::filesystem::permissions(DatabaseFile(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
    ExpectRefused(data_.path(), "can only be read");
}

// ---- savepoints ----

class Transactions : public DatabaseFixture {
protected:
    // The schema is created outside any transaction, so the rollbacks in the tests undo rows and
    // never tables.
    Transactions() { SqliteDataContext::createDataBase(); }
    // Uses the call that swallows failures, so a taken id does not throw out of an open
    // transaction.
    static void Insert(int id) {
        SqliteDataContext::ExecuteNonQuery("insert into gun(id) values(" + std::to_string(id) + ")");
    }
    // Shows the committed state, so rows of an open transaction are missing from it.
    [[nodiscard]] std::vector<std::string> Ids() const { return Rows("select id from gun order by id"); }
};

// Row 2 is undone with its own savepoint, row 3 joins the outer transaction, and the outer commit
// then stores 1 and 3 together.
TEST_F(Transactions, AnInnerRollbackKeepsTheOuterWrites) {
    {
        SqliteTransaction outer;
        Insert(1);
        {
            SqliteTransaction inner;
            Insert(2);
        } // not committed
        {
            SqliteTransaction inner;
            Insert(3);
            // Commits into the outer transaction only. A rollback of the outer one would still
            // undo row 3.
            inner.Commit();
        }
        EXPECT_TRUE(Ids().empty()); // nothing is visible to others before the outermost commit
        outer.Commit();
    }
    EXPECT_THAT(Ids(), ElementsAre("1", "3"));
}

TEST_F(Transactions, AFailingStatementInsideDoesNotStopTheRest) {
    Insert(1);
    {
        SqliteTransaction transaction;
        // A broken key constraint undoes just the failing statement in SQLite and leaves the
        // transaction open, so row 2 can still be written and committed.
        Insert(1); // exists: swallowed
        Insert(2);
        transaction.Commit();
    }
    EXPECT_THAT(Ids(), ElementsAre("1", "2"));
}

TEST_F(Transactions, AnExceptionThroughAnOpenTransactionRollsItBack) {
    // The throw leaves before any Commit, so the destructor of the transaction does the rollback
    // during unwinding.
    auto throwing = [](int id) {
        SqliteTransaction transaction;
        Insert(id);
        throw std::runtime_error("stop");
    };
    EXPECT_THROW(throwing(1), std::runtime_error);
    EXPECT_TRUE(Ids().empty());
    Insert(2); // and the connection is back to committing statement by statement
    EXPECT_THAT(Ids(), ElementsAre("2"));

    // With grouping off, every statement has committed on its own by the time of the throw.
    SqliteDataContext::SetTransactionsEnabled(false);
    EXPECT_THROW(throwing(3), std::runtime_error);
    // Row 3 stays although its transaction never committed, while row 1, thrown away with grouping
    // on, is still absent.
    EXPECT_THAT(Ids(), ElementsAre("2", "3"));
}

} // namespace
