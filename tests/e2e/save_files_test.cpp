// Saves a player can keep: export, import and the backup of the last good save, through the game's
// own entry point and on real files.
#include "App.h"
#include "EngineFixture.h"
#include "GameRun.h"
#include "SaveFiles.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/ProcessState.h"
#include "engine/Application.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using testing::HasSubstr;

using testing_support::GameRun;
using testing_support::runGame;

// Every run starts from these options: no window, a fixed count of 120 frames, and the temporary
// folder as the data directory. Tests then set one of exportSave, importSave or restoreBackup on
// top, so that each run exercises one option.
app::AppOptions headless(const testing_support::TempDir& data) {
    app::AppOptions o;
    o.headless = true;
    o.frames = 120;
    o.dataDir = data.path().string();
    return o;
}

/// A first start in the folder (it seeds a save), then the progress written into it.
std::filesystem::path makeSave(const testing_support::TempDir& data, int level, int coins) {
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. If the
    // run left no save, the open below throws, since OPEN_READWRITE without OPEN_CREATE does not
    // make a file.
    EXPECT_EQ(runGame(headless(data)).code, 0);
    const std::filesystem::path file = data.path() / "sqliteDatabase.db";
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    // An UPDATE that matches no row is not an error in SQL, so both statements rely on the first
    // start having seeded the rows with Id 1.
    db.exec("UPDATE gameType SET Level = " + std::to_string(level) + " WHERE Id = 1");
    db.exec("UPDATE settings SET CoinsCounter = " + std::to_string(coins) + " WHERE Id = 1");
    return file;
}

// Returns the level first, the coins second. SQLiteCpp opens read-only by default, so looking at a
// save cannot change or create it, and execAndGet throws when the table or row is absent instead
// of yielding zeros.
std::pair<int, int> progressIn(const std::filesystem::path& file) {
    SQLite::Database db(file.string());
    return {db.execAndGet("SELECT Level FROM gameType WHERE Id = 1").getInt(),
            db.execAndGet("SELECT CoinsCounter FROM settings WHERE Id = 1").getInt()};
}

/// The backup the game keeps at a level end, written the same way: from the game's connection to the
/// save of the folder.
void keepBackup(const testing_support::TempDir& data) {
    // The folder is process-wide state and must be set before the rest, since neither ProcessState
    // nor backupPath() is told which folder to use. The local process object is gone when this
    // returns, before a test overwrites the live file.
    engine::Application::setPersistentDataPath(data.path().string());
    Structure::ProcessState process;
    Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext::BackUpTo(
        app::saves::backupPath());
}

// Binary mode keeps the bytes as given on every platform, and trunc leaves nothing of the old file
// behind. The stream is a temporary, so the file is flushed and closed before the caller goes on.
void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(SaveFiles, ExportThenImportCarriesTheProgressAndKeepsTheReplacedSave) {
    // The two folders hold different numbers, 4 and 1234 against 9 and 77, so a mixed-up source
    // and target would show in every comparison.
    testing_support::TempDir mine, other;
    makeSave(mine, 4, 1234);
    const std::filesystem::path live = makeSave(other, 9, 77);

    app::AppOptions o = headless(mine);
    o.exportSave = (mine.path() / "copy.db").string();
    GameRun r = runGame(o);
    ASSERT_EQ(r.code, 0) << r.err;
    // The copy is checked on its own first, which tells a bad export from a bad import.
    EXPECT_EQ(progressIn(mine.path() / "copy.db"), std::make_pair(4, 1234));

    o = headless(other);
    o.importSave = (mine.path() / "copy.db").string();
    r = runGame(o);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(progressIn(live), std::make_pair(4, 1234));
    // The save that was replaced must survive under another name with its own progress, 9 and 77.
    EXPECT_EQ(progressIn(other.path() / "sqliteDatabase.before-import.db"), std::make_pair(9, 77));

    // And the game plays on from the imported save.
    r = runGame(headless(other));
    // This start carries no import option: it shows that the imported file opens as an ordinary
    // save and that 120 idle frames leave level and coins as they were.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(progressIn(live), std::make_pair(4, 1234));
}

TEST(SaveFiles, ImportRefusesWhatIsNotASaveAndChangesNothing) {
    testing_support::TempDir data;
    const std::filesystem::path live = makeSave(data, 3, 500);
    // Large enough to be a database file, but without the SQLite header, so it fails as a format
    // and not as an empty file.
    const std::filesystem::path notADatabase = data.write("garbage.db", std::string(4096, 'x'));
    const std::filesystem::path otherDatabase = data.path() / "other.db";
    {
        // A real database that has one of the expected tables but not gameType, so it passes the
        // format check and must be caught by the table check. The inner scope closes it before the
        // game opens it.
        SQLite::Database db(otherDatabase.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE settings (id INTEGER PRIMARY KEY)");
    }
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    // All three cases run against the same live save, so damage done by one refusal would also
    // show in the cases after it.
    for (const Case& c : {Case{notADatabase, "not a database"}, Case{otherDatabase, "no table 'gameType'"},
                          Case{data.path() / "missing.db", "is not a file"}}) {
        SCOPED_TRACE(c.file.string());
        app::AppOptions o = headless(data);
        o.importSave = c.file.string();
        const GameRun r = runGame(o);
        // A refused import exits with 1, unlike the 3 of a start whose own save is broken.
        EXPECT_EQ(r.code, 1);
        EXPECT_THAT(r.err, HasSubstr("your save is unchanged"));
        EXPECT_THAT(r.err, HasSubstr(c.reason));
        EXPECT_EQ(progressIn(live), std::make_pair(3, 500));
        // No set-aside copy may appear, which means the file has to be judged before the live save
        // is touched.
        EXPECT_FALSE(std::filesystem::exists(data.path() / "sqliteDatabase.before-import.db"));
    }
}

// The player's settings ride along when the file has them; a file older than them is taken with
// the defaults, and a setting out of range refuses the whole file.
TEST(SaveFiles, ImportTakesThePlayersSettingsWhenTheFileHasThemAndChecksTheirRange) {
    // The strings are never null; an empty one means "nothing", which the code below tests by
    // reading the first character.
    struct Case {
        const char* what;
        const char* sql;       // run on the file to import
        const char* reason;    // empty: imported
        const char* vibration; // the imported save's stored vibration ("" no table)
    };
    for (const Case& c : {
             Case{"no table", "", "", ""},
             Case{"off",
                  "CREATE TABLE playerSettings (id INTEGER PRIMARY KEY, vibration INTEGER);"
                  "INSERT INTO playerSettings VALUES (1, 0)",
                  "", "0"},
             Case{"a table older than the column",
                  "CREATE TABLE playerSettings (id INTEGER PRIMARY KEY);"
                  "INSERT INTO playerSettings VALUES (1)",
                  "", "1"},
             Case{"out of range",
                  "CREATE TABLE playerSettings (id INTEGER PRIMARY KEY, vibration);"
                  "INSERT INTO playerSettings VALUES (1, 'loud')",
                  "\"vibration\" holds 'loud'", ""},
         }) {
        SCOPED_TRACE(c.what);
        // New folders for each case, so an import that succeeded cannot help or hinder the next
        // one.
        testing_support::TempDir mine, other;
        const std::filesystem::path given = makeSave(mine, 5, 60);
        const std::filesystem::path live = makeSave(other, 2, 10);
        // The seeded save has no playerSettings table at this point, or the plain CREATE TABLE
        // would throw.
        if (*c.sql != 0) {
            SQLite::Database db(given.string(), SQLite::OPEN_READWRITE);
            db.exec(c.sql);
        }
        app::AppOptions o = headless(other);
        o.importSave = given.string();
        const GameRun r = runGame(o);
        if (*c.reason != 0) {
            EXPECT_EQ(r.code, 1);
            EXPECT_THAT(r.err, HasSubstr("your save is unchanged"));
            EXPECT_THAT(r.err, HasSubstr(c.reason));
            // Level 5 and 60 coins were valid in the refused file, yet neither is taken: one bad
            // setting stops the import as a whole.
            EXPECT_EQ(progressIn(live), std::make_pair(2, 10));
            continue;
        }
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(progressIn(live), std::make_pair(5, 60));
        SQLite::Database db(live.string());
        const bool hasTable = db.tableExists("playerSettings");
        // One string carries two expectations: empty means the import must not invent the table,
        // anything else means the table exists with that value. For the table without the column,
        // the value is the default 1.
        EXPECT_EQ(hasTable, *c.vibration != 0);
        if (hasTable) {
            EXPECT_EQ(db.execAndGet("SELECT vibration FROM playerSettings WHERE id = 1").getString(),
                      c.vibration);
        }
    }
}

// A page hands the player's file over through the data folder: the next start imports it, or says
// why not, and the file goes either way.
TEST(SaveFiles, AFileLeftToBeImportedIsTakenAtTheNextStartOrRefusedWithTheReason) {
    testing_support::TempDir mine, other;
    const std::filesystem::path given = makeSave(mine, 6, 321);
    const std::filesystem::path live = makeSave(other, 2, 10);
    // Needed before waitingImportPath(), which resolves against this folder, as the check on its
    // parent confirms.
    engine::Application::setPersistentDataPath(other.path().string());
    const std::filesystem::path waiting = app::saves::waitingImportPath();
    EXPECT_EQ(waiting.parent_path(), other.path());
    struct Case {
        const char* what;
        std::string bytes; // the file left waiting ("": none)
        bool imported;
        const char* said;
        std::pair<int, int> progress; // the live save's after the start
    };
    // The save is kept in memory because the start removes the waiting file; each case writes its
    // own bytes afresh.
    std::ifstream in(given, std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), {}};
    // The order matters: the cases share one live save, and the good file comes last because it
    // replaces 2 and 10 with 6 and 321.
    for (const Case& c :
         {Case{"none", "", false, "", {2, 10}},
          Case{"not a save", std::string(4096, 'x'), false, "your save is unchanged", {2, 10}},
          Case{"a save", good, true, "imported", {6, 321}}}) {
        SCOPED_TRACE(c.what);
        if (!c.bytes.empty()) writeText(waiting, c.bytes);
        std::optional<app::saves::WaitingImport> result;
        {
            // The import is called directly, so its result can be examined. The scope ends the
            // process object before the live save is opened below.
            Structure::ProcessState process;
            result = app::saves::importWaiting(ROADBLITZ_CONTENT_DIR);
        }
        EXPECT_FALSE(std::filesystem::exists(waiting));
        EXPECT_EQ(progressIn(live), c.progress);
        if (c.bytes.empty()) {
            // No waiting file gives no result at all, which is distinct from a result whose
            // imported is false.
            EXPECT_FALSE(result.has_value());
            continue;
        }
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->imported, c.imported);
        EXPECT_THAT(result->message, HasSubstr(c.said));
    }
    // The set-aside copy holds the progress from before the one successful import.
    EXPECT_EQ(progressIn(other.path() / "sqliteDatabase.before-import.db"), std::make_pair(2, 10));
}

TEST(SaveFiles, ABrokenSaveIsRestoredFromTheLastGoodOne) {
    testing_support::TempDir data;
    const std::filesystem::path live = makeSave(data, 6, 2500);
    // Must come before the damage below, or the backup would be a copy of the broken file.
    keepBackup(data);

    writeText(live, std::string(8192, '\x5a'));
    GameRun r = runGame(headless(data));
    // A plain start does not restore by itself: it stops with 3 and names the option the player
    // has to give.
    EXPECT_EQ(r.code, 3) << "a save that cannot be opened is fatal";
    EXPECT_THAT(r.err, HasSubstr("--restore-backup"));

    app::AppOptions o = headless(data);
    o.restoreBackup = true;
    r = runGame(o);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(progressIn(live), std::make_pair(6, 2500));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "sqliteDatabase.damaged.db"))
        << "the broken file is kept";

    // Started without the option again, to show that the restored file is playable as it stands.
    r = runGame(headless(data));
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST(SaveFiles, NoBackupNoRestoreAndABadSaveIsNeverKeptAsTheGoodOne) {
    testing_support::TempDir data;
    const std::filesystem::path live = makeSave(data, 2, 10);
    app::AppOptions o = headless(data);
    o.restoreBackup = true;
    GameRun r = runGame(o);
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("no backup"));
    // A restore that finds nothing to restore from must leave the working save alone.
    EXPECT_EQ(progressIn(live), std::make_pair(2, 10));

    // The file remains a valid database and only its gameType rows are gone, so it is the content
    // that gets refused. The temporary connection closes at the end of the statement, before the
    // game starts.
    SQLite::Database(live.string(), SQLite::OPEN_READWRITE).exec("DELETE FROM gameType");
    r = runGame(headless(data));
    EXPECT_EQ(r.code, 3) << "a broken save is not played";
    // backupExists() takes no folder, so it has to be pointed at this one first.
    engine::Application::setPersistentDataPath(data.path().string());
    EXPECT_FALSE(app::saves::backupExists())
        << "so no level of it ends, and it is never kept as the good one";
}

} // namespace
