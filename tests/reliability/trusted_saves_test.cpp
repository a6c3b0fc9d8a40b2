// Saves you can trust: a save that existed is never silently a new game, a backup is only ever
// replaced by a good save, imports take the data and never the file's own schema, two games never
// play on one folder, the log is folded into the file at the resting points, and links, special
// files, damaged files, a full disk and a read-only folder are each told as what they are.
#include "App.h"
#include "EngineFixture.h"
#include "FailingFiles.h"
#include "FatalScreen.h"
#include "GameRun.h"
#include "LevelSceneFixture.h"
#include "Replay.h"
#include "SaveFiles.h"

#include "Structure/CoreLayer/DatabaseServices/SaveReport.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/ProcessState.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext;
using testing::HasSubstr;
using testing::Not;
using testing_support::GameRun;
using testing_support::runGame;
using testing_support::TempDir;

// The two values by which these tests recognise a save. Tests give each save its own pair, such as
// 3 / 3590 and 9 / 77, so a comparison also shows which save ended up in a file.
struct Progress {
    int level = 0;
    int coins = 0;
    bool operator==(const Progress&) const = default;
};

// GoogleTest finds this operator through the argument's namespace, so a failed comparison prints
// "level 3 / 3590 coins" instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "level " << p.level << " / " << p.coins << " coins";
}

// SQLiteCpp opens read-only by default, so a missing file throws here instead of being created by
// the check itself. A missing row 1 in either table throws as well.
Progress progressIn(const fs::path& file) {
    SQLite::Database db(file.string());
    return {db.execAndGet("SELECT level FROM gameType WHERE id = 1").getInt(),
            db.execAndGet("SELECT coinsCounter FROM settings WHERE id = 1").getInt()};
}

// Edits the save behind the game's back, so no game may be running on the folder. The connection
// closes on return, which folds any write-ahead log into the file; callers may then cut, copy or
// measure the file by itself. An UPDATE that finds no row 1 would pass without an error.
void setProgress(const fs::path& file, Progress p) {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    db.exec("UPDATE gameType SET level = " + std::to_string(p.level) + " WHERE id = 1");
    db.exec("UPDATE settings SET coinsCounter = " + std::to_string(p.coins) + " WHERE id = 1");
}

// Lists tables, indexes, triggers and views by type and name, sorted so that two lists can be
// compared directly. Columns do not show up here: a table with an extra column gives the same
// list.
std::vector<std::string> objectsIn(const fs::path& file) {
    SQLite::Database db(file.string());
    SQLite::Statement q(db, "SELECT type || ' ' || name FROM sqlite_master ORDER BY 1");
    std::vector<std::string> out;
    while (q.executeStep())
        out.push_back(q.getColumn(0).getText(""));
    return out;
}

// Options for a run without a window. With a frame count the run ends after that many frames;
// callers that play levels pass 0 and set autoplay and levels instead. The fixed seed keeps runs
// repeatable.
app::AppOptions headless(const fs::path& data, int frames = 120) {
    app::AppOptions o;
    o.headless = true;
    o.frames = frames;
    o.seed = 5;
    o.dataDir = data.string();
    return o;
}

fs::path live(const TempDir& data) {
    return data.path() / "sqliteDatabase.db";
}
fs::path backup(const TempDir& data) {
    return data.path() / "sqliteDatabase.backup.db";
}

/// A first start seeds a save in the folder; then it holds `p`.
fs::path makeSave(const TempDir& data, Progress p) {
    // The run on the empty folder makes the game create its own tables and rows, so the tests work
    // on a real save and not on a hand-written schema. The check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    const GameRun r = runGame(headless(data.path()));
    EXPECT_EQ(r.code, 0) << r.err;
    setProgress(live(data), p);
    return live(data);
}

/// The backup the game keeps at a level end, written the same way (from the game's connection).
void keepBackup(const TempDir& data) {
    // BackUpTo is given only the target, so the folder it reads from has to be set through the
    // data path first. The process state lives just for this call and leaves nothing open for the
    // runs that follow.
    engine::Application::setPersistentDataPath(data.path().string());
    Structure::ProcessState process;
    SqliteDataContext::BackUpTo(backup(data).string());
}

/// A folder with history: the good save at level 3 with 3,590 coins, its backup at level 2 with 1,960.
void makeGoodSaveWithBackup(const TempDir& data) {
    // The order matters: the backup is taken while the save holds 2 / 1960, and only then does the
    // live save move on to 3 / 3590. With different values in the two files, a test can tell a
    // restored backup from a save that was left alone.
    makeSave(data, {2, 1960});
    keepBackup(data);
    setProgress(live(data), {3, 3590});
}

/// Another program's SQLite file.
fs::path otherProgramsFile(const fs::path& file) {
    // One table and no index, since an INTEGER PRIMARY KEY needs none of its own. An untouched
    // file therefore lists exactly "table notes" in objectsIn, and any table the game added would
    // show.
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes VALUES (1, 'mine')");
    return file;
}

// ---- an emptied save ----

TEST(TrustedSaves, AnEmptiedSaveIsABrokenSaveNeverANewGameAndTheBackupStays) {
    // The two sizes take different paths: SQLite accepts a file of zero bytes as a new, empty
    // database, so opening it raises no error, while a single byte is no valid database header.
    for (const int size : {0, 1}) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        TempDir data;
        makeGoodSaveWithBackup(data);
        fs::resize_file(live(data), static_cast<std::uintmax_t>(size));
        // Two levels would overwrite the backup if the empty file were taken for a new game.
        app::AppOptions o = headless(data.path(), 0);
        o.autoplay = true;
        o.levels = 2;
        GameRun r = runGame(o);
        EXPECT_EQ(r.code, 3) << r.err;
        EXPECT_THAT(r.err, HasSubstr("The saved game could not be opened"));
        EXPECT_THAT(r.err, HasSubstr(size == 0 ? "is empty" : "is not a database"));
        EXPECT_THAT(r.err, HasSubstr("--restore-backup")) << "the restore is offered";
        EXPECT_THAT(r.err, Not(HasSubstr("To start a new game"))) << "not while a backup can be put back";
        EXPECT_EQ(progressIn(backup(data)), (Progress{2, 1960})) << "the backup of the good save stays";
        EXPECT_EQ(fs::file_size(live(data)), static_cast<std::uintmax_t>(size)) << "nothing was written";

        // The restore runs on the same folder that was just refused, so the refusal must have left
        // it in a state that can be restored. These 120 frames win no level, so the live save
        // still equals the backup at the end.
        o = headless(data.path());
        o.restoreBackup = true;
        r = runGame(o);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(progressIn(live(data)), (Progress{2, 1960}));
    }
}

TEST(TrustedSaves, AnEmptiedSaveWithNoBackupSaysHowToStartAgainAndKeepsTheFile) {
    TempDir data;
    makeSave(data, {3, 3590});
    fs::resize_file(live(data), 0);
    // The second start shows that the first refusal left nothing behind, such as a freshly seeded
    // save, that would let the next start pass as a new game.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        const GameRun r = runGame(headless(data.path()));
        EXPECT_EQ(r.code, 3) << r.err;
        EXPECT_THAT(r.err, HasSubstr("The saved game could not be opened"));
        EXPECT_THAT(r.err, HasSubstr("There is no backup of a good save to put back"));
        EXPECT_THAT(r.err, HasSubstr("move '" + live(data).string() + "' out of the data folder"));
        EXPECT_THAT(r.err, Not(HasSubstr("--restore-backup")));
        EXPECT_EQ(fs::file_size(live(data)), 0u) << "the file is left for the player to move";
    }
    // Done as told: the game begins anew and the moved file is untouched.
    const fs::path moved = data.path().parent_path() / (data.path().filename().string() + "-kept.db");
    // The new name is built from the temporary folder's own name, so tests running side by side do
    // not collide. It lies next to that folder, not in it, which is why the test removes it by
    // hand at the end.
    fs::rename(live(data), moved);
    const GameRun r = runGame(headless(data.path()));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(progressIn(live(data)).level, 1);
    EXPECT_EQ(fs::file_size(moved), 0u);
    fs::remove(moved);
}

// ---- importing the kept save ----

TEST(TrustedSaves, ImportingTheKeptSaveBringsItBackAndKeepsTheOneItReplaces) {
    TempDir data, other;
    makeSave(data, {3, 3590});
    const fs::path otherSave = makeSave(other, {9, 77});

    app::AppOptions o = headless(data.path());
    o.importSave = otherSave.string();
    GameRun r = runGame(o);
    ASSERT_EQ(r.code, 0) << r.err;
    const fs::path kept = data.path() / "sqliteDatabase.before-import.db";
    EXPECT_EQ(progressIn(live(data)), (Progress{9, 77}));
    EXPECT_EQ(progressIn(kept), (Progress{3, 3590}));

    // Changed my mind: the kept one comes back, and the one it replaces is kept in turn.
    o.importSave = kept.string();
    // Here the file being imported is also the place where the replaced save is kept. The import
    // has to take the rows out of it before it stores the old save there, or 3 / 3590 would be
    // overwritten by 9 / 77 and lost.
    r = runGame(o);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(progressIn(live(data)), (Progress{3, 3590})) << "the good save is back";
    EXPECT_EQ(progressIn(kept), (Progress{9, 77}));
    // A plain start afterwards shows that the imported file opens as an ordinary save and that
    // starting does not change the progress.
    r = runGame(headless(data.path()));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(progressIn(live(data)), (Progress{3, 3590}));
}

TEST(TrustedSaves, ImportingIntoAnEmptyFolderSaysNoSaveWasReplaced) {
    TempDir data, other;
    const fs::path otherSave = makeSave(other, {9, 77});
    app::AppOptions o = headless(data.path());
    o.importSave = otherSave.string();
    const GameRun r = runGame(o);
    ASSERT_EQ(r.code, 0) << r.err;
    // The message must not send the player to a kept file that does not exist; the check on the
    // folder below confirms that none was made.
    EXPECT_THAT(r.out, Not(HasSubstr("the one it replaced is in")));
    EXPECT_THAT(r.out, HasSubstr("there was no saved game to replace"));
    EXPECT_FALSE(fs::exists(data.path() / "sqliteDatabase.before-import.db"));
    EXPECT_EQ(progressIn(live(data)), (Progress{9, 77}));
}

// ---- a backup at every level end ----

TEST(TrustedSaves, AOneLevelRunKeepsTheBackupOfTheSaveItEndedWith) {
    TempDir data;
    app::AppOptions o = headless(data.path(), 0);
    o.autoplay = true;
    o.levels = 1;
    const GameRun r = runGame(o);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(fs::is_regular_file(backup(data))) << "the level end kept a backup";
    // A new game starts at level 1, so a backup taken after the win was stored holds level 2. One
    // taken too early would still say 1.
    EXPECT_EQ(progressIn(backup(data)).level, 2) << "of the save as the won level left it";
    EXPECT_EQ(progressIn(backup(data)).level, progressIn(live(data)).level);
}

// ---- two games on one folder ----

/// Waits (at most 60 s) until a process holds the folder's lock.
bool lockTaken(const fs::path& folder) {
    // The probe opens without O_CREAT, so it does not create the lock file; a failed open just
    // means the first game has not got that far. If the non-blocking flock is refused, another
    // process holds the lock. If it succeeds, the probe holds it for a moment and lets go by
    // closing. 600 tries of 100 ms make the 60 seconds.
    const std::string file = (folder / "roadblitz.lock").string();
    for (int i = 0; i < 600; ++i) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            ::close(fd);
            if (held) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(TrustedSaves, ASecondGameOnTheSameFolderIsToldTheSaveIsInUseAndDoesNotPlayOnIt) {
    TempDir data;
    makeSave(data, {3, 3590});
    // Empties the stdio buffers before the fork. Otherwise the child would inherit a copy of any
    // text still waiting and could print it a second time.
    std::fflush(nullptr);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The first game plays on, as long as the test needs it.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        app::AppOptions o = headless(data.path(), 1000000);
        // _Exit runs no exit handlers or static destructors, so the child's copy of the test
        // program neither reports results nor cleans up things the parent still uses.
        std::_Exit(app::run(o) == 0 ? 0 : 1);
    }
    ASSERT_TRUE(lockTaken(data.path())) << "the first game holds the folder";

    GameRun second = runGame(headless(data.path()));
    EXPECT_NE(second.code, 0);
    EXPECT_THAT(second.err, HasSubstr("The saved game is in use"));
    // The process number must be that of the forked child, so the player can find the program that
    // holds the folder.
    EXPECT_THAT(second.err, HasSubstr("in use by another Roadblitz (process " + std::to_string(first) + ")"));
    EXPECT_THAT(second.out, Not(HasSubstr("level_1"))) << "the second game does not start the level";

    // Importing writes to the save too, so it has to respect the same lock. The save offered is a
    // good one, which leaves the lock as the reason for the refusal.
    TempDir other;
    const fs::path otherSave = makeSave(other, {9, 77});
    app::AppOptions o = headless(data.path());
    o.importSave = otherSave.string();
    second = runGame(o);
    EXPECT_EQ(second.code, 1);
    EXPECT_THAT(second.err, HasSubstr("in use"));

    ::kill(first, SIGKILL);
    // SIGKILL gives the first game no chance to tidy up; the kernel drops its flock when its
    // descriptors close. Waiting for the child makes sure this has happened before the last run
    // tries the folder, and leaves no zombie process.
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_EQ(progressIn(live(data)), (Progress{3, 3590})) << "nobody played over the first game";
    const GameRun after = runGame(headless(data.path()));
    EXPECT_EQ(after.code, 0) << "the lock goes with the process that held it: " << after.err;
}

// ---- imports the game cannot play are refused ----

struct Unplayable {
    // Becomes part of the test's name through the generator below, so it must be unique and hold
    // only letters and digits.
    const char* name;
    // Run on a copy of a playable save at 9 / 77, so what these statements change is the one
    // reason for a refusal. It may hold several statements.
    const char* sql;
    // A piece of the error text that belongs to this fault, so a refusal for some other reason
    // does not pass.
    const char* says;
};

class UnplayableImport : public ::testing::TestWithParam<Unplayable> {};

TEST_P(UnplayableImport, IsRefusedAndTheSaveIsUnchanged) {
    TempDir data, other;
    makeSave(data, {3, 3590});
    const fs::path otherSave = makeSave(other, {9, 77});
    // The temporary connection is closed at the end of this statement, so the change is complete
    // in the file before the game opens it.
    SQLite::Database(otherSave.string(), SQLite::OPEN_READWRITE).exec(GetParam().sql);
    const auto before = fs::file_size(live(data));

    app::AppOptions o = headless(data.path());
    o.importSave = otherSave.string();
    GameRun r = runGame(o);
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_THAT(r.err, HasSubstr("not imported, your save is unchanged"));
    EXPECT_THAT(r.err, HasSubstr(GetParam().says));
    EXPECT_EQ(progressIn(live(data)), (Progress{3, 3590}));
    // The progress alone would not show other rows or tables slipping in; an unchanged file size
    // is a cheap second sign that the refused import wrote nothing to the save.
    EXPECT_EQ(fs::file_size(live(data)), before);
    EXPECT_FALSE(fs::exists(data.path() / "sqliteDatabase.db.part")) << "no part is left";
    r = runGame(headless(data.path()));
    EXPECT_EQ(r.code, 0) << "the game plays on its save: " << r.err;
}

// Each row spoils one thing. SQLite keeps 'abc' as text even in an integer column, and both
// 99999999999 and 3000000000 exceed the 32-bit limit of 2147483647. A level of -5 fits 32 bits and
// fails on the lower bound instead. Storing car 9 before choosing it leaves the tables consistent,
// so just the car template is missing; without that insert the stored row is missing. The view
// answers the same queries as the table, so the check has to look at the object's type.
INSTANTIATE_TEST_SUITE_P(
    Saves, UnplayableImport,
    ::testing::Values(
        Unplayable{"NoAdsRemovedColumn", "ALTER TABLE settings DROP COLUMN adsRemoved",
                   "has no column 'adsRemoved'"},
        Unplayable{"NoPictureUrlColumn", "ALTER TABLE player DROP COLUMN pictureUrl",
                   "has no column 'pictureUrl'"},
        Unplayable{"LevelNotANumber", "UPDATE gameType SET level = 'abc'", "not a 32-bit whole number"},
        Unplayable{"LevelBeyond32Bits", "UPDATE gameType SET level = 99999999999",
                   "not a 32-bit whole number"},
        Unplayable{"LevelBelowZero", "UPDATE gameType SET level = -5", "levels start at 1"},
        Unplayable{
            "ChosenCarNotInTheGame",
            "INSERT INTO player SELECT 9, name, price, priceType, 1, mainGunId, gameTypeId, pictureUrl "
            "FROM player WHERE id = 1; UPDATE gameType SET mainPlayerid = 9",
            "no car template at"},
        Unplayable{"ChosenCarNotStored", "UPDATE gameType SET mainPlayerid = 9",
                   "names car 9 as its chosen car"},
        Unplayable{"CoinsBeyond32Bits", "UPDATE settings SET coinsCounter = 3000000000",
                   "not a 32-bit whole number"},
        Unplayable{"SettingsIsAView",
                   "CREATE TABLE s2 AS SELECT * FROM settings; DROP TABLE settings; "
                   "CREATE VIEW settings AS SELECT * FROM s2",
                   "has no table 'settings'"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the data, not the schema ----

TEST(TrustedSaves, AnImportTakesTheRowsIntoTheGamesOwnSchemaAndLeavesTriggersAndViewsBehind) {
    // Had the file been copied whole, the first trigger would silently drop every later level
    // update, and the second would add a million bytes at each change of the settings. The view
    // and the extra column do no harm but are not part of the game's schema either.
    TempDir data, other;
    makeSave(data, {3, 3590});
    const fs::path otherSave = makeSave(other, {9, 77});
    SQLite::Database(otherSave.string(), SQLite::OPEN_READWRITE)
        .exec("CREATE TRIGGER keep BEFORE UPDATE ON gameType BEGIN SELECT RAISE(IGNORE); END;"
              "CREATE TABLE grown (x BLOB);"
              "CREATE TRIGGER grow AFTER UPDATE ON settings BEGIN INSERT INTO grown VALUES "
              "(zeroblob(1000000)); END;"
              "CREATE VIEW coins AS SELECT coinsCounter FROM settings;"
              "ALTER TABLE settings ADD COLUMN extra TEXT DEFAULT 'x'");
    // Taken before the import, so the comparison is with the schema this game made for itself.
    const std::vector<std::string> ownSchema = objectsIn(live(data));

    app::AppOptions o = headless(data.path());
    o.importSave = otherSave.string();
    GameRun r = runGame(o);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(objectsIn(live(data)), ownSchema) << "the game's five tables and its index, nothing else";
    EXPECT_EQ(progressIn(live(data)), (Progress{9, 77}));
    SQLite::Database db(live(data).string());
    // objectsIn does not show columns, so the added one needs its own check: the settings table
    // has six, and a seventh would mean that 'extra' came along.
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM pragma_table_info('settings')").getInt(), 6);
}

} // namespace

namespace controller_test {
namespace {

using Structure::CoreLayer::DatabaseServices::SaveReport;
using Structure::CoreLayer::DatabaseServices::SettingsUpdateService;

// Plays inside the test process on the level fixture, so a test can look at the files while the
// game still has its database open. A finished run would hide the log, because closing the last
// connection folds it.
class SavedProgress : public LevelSceneFixture {
protected:
    // Runs no frames after the finish line, so the checks that follow see what the level end
    // itself wrote, before the count-up has played.
    LandGameController& WinALevel() {
        LandGameController& game = Controller();
        game.startBtnClickedEventHandler();
        game.Player()->PlayerISWon();
        game.Player()->PlayerIsFinish();
        return game;
    }
    // Uses a second connection next to the game's own and closes it at once, so it holds no lock
    // when the game writes next.
    void Exec(const std::string& sql) const {
        SQLite::Database((data_.path() / "sqliteDatabase.db").string(), SQLite::OPEN_READWRITE).exec(sql);
    }
    /// The progress in the database file alone, without its write-ahead log: what is left when the
    /// log is lost.
    [[nodiscard]] std::pair<int, int> InTheFileAlone() const {
        // Only the main file is copied, into a folder with no log beside it. Opening the original
        // would let SQLite read the log as well, and progress that had not yet been folded would
        // look as if it were in the file.
        testing_support::TempDir copy;
        fs::copy_file(data_.path() / "sqliteDatabase.db", copy.path() / "alone.db");
        SQLite::Database db((copy.path() / "alone.db").string());
        return {db.execAndGet("SELECT level FROM gameType WHERE id = 1").getInt(),
                db.execAndGet("SELECT coinsCounter FROM settings WHERE id = 1").getInt()};
    }
    // A missing log counts as 0, so both ways of folding pass: a log cut to nothing and a log that
    // was deleted. The error code overload keeps a missing file from throwing.
    [[nodiscard]] std::uintmax_t LogSize() const {
        std::error_code ec;
        const auto size = fs::file_size(data_.path() / "sqliteDatabase.db-wal", ec);
        return ec ? 0 : size;
    }
};

// ---- the log folded at the resting points ----

TEST_F(SavedProgress, TheLevelEndAndThePauseFoldTheLogIntoTheFile) {
    Start(3, 632);
    WinALevel();
    EXPECT_EQ(LogSize(), 0U) << "the level end folded the log";
    EXPECT_EQ(InTheFileAlone(), std::make_pair(4, 632 + 1500)) << "the file alone holds the won level";

    Frames(400); // the count-up
    // A fresh level gives the pause something to act on, and the game controller must be fetched
    // again because the scene it belonged to has been replaced.
    engine_->loadSceneNow("level_1");
    Frames(1);
    LandGameController& game = Controller();
    game.startBtnClickedEventHandler();
    Frames(30);
    SettingsUpdateService::GetInstance().IncreaseCoins(7); // lazily: nothing written yet
    game.pauseBtnClickedEventHandler();
    EXPECT_EQ(LogSize(), 0U) << "the pause folded the log";
    // An empty log alone would also be seen if the pause had written nothing. Comparing with the
    // coins in memory shows that the 7 lazily added ones were stored first and then folded.
    EXPECT_EQ(InTheFileAlone().second, Coins()) << "and the file alone holds the coins on screen";
}

// ---- what the game writes is what the file keeps ----

TEST_F(SavedProgress, TriggersInTheSaveCannotKeepTheProgressOutOfTheFile) {
    // The save has to exist before triggers can be added to it, hence the load first.
    Load();
    Exec("CREATE TRIGGER keep BEFORE UPDATE ON gameType BEGIN SELECT RAISE(IGNORE); END;"
         "CREATE TRIGGER coins AFTER UPDATE ON settings BEGIN UPDATE settings SET coinsCounter = 1170; END;");
    // Drops what the process holds of the save, so that Start opens the changed file as a new
    // launch would.
    ResetProcessState();
    Start(3, 632);
    WinALevel();
    // With the triggers in force the update would be skipped without an error and the level would
    // stay at 3; the coins would read 1170 instead of 632 + 1500 = 2132.
    EXPECT_EQ(Stored("gameType", "level"), 4.0) << "the won level is in the file";
    EXPECT_EQ(Stored("settings", "coinsCounter"), 632 + 1500.0) << "and so is its reward";
    EXPECT_EQ(SaveReport::FailedSaves(), 0);
}

TEST_F(SavedProgress, AWriteThatChangesNoRowIsAFailedSave) {
    Start(1);
    // An UPDATE that matches no row succeeds in SQLite, so no exception reports this loss. It can
    // be noticed only by looking at the number of rows changed.
    Exec("DELETE FROM settings WHERE id = 1");
    SettingsUpdateService::GetInstance().RemoveAds();
    EXPECT_EQ(SaveReport::FailedSaves(), 1) << "the ads flag did not reach the file";
    EXPECT_TRUE(SaveReport::Unsaved());
    ASSERT_FALSE(toast_->messages.empty());
    EXPECT_THAT(toast_->messages.back(), HasSubstr("Progress could not be saved"));
}

// ---- the level-end backup replaces a link, never what it leads to ----

TEST_F(SavedProgress, TheLevelEndBackupReplacesALinkInItsPlaceNotTheFileItLeadsTo) {
    testing_support::TempDir elsewhere;
    const fs::path theirs = otherProgramsFile(elsewhere.path() / "notes.db");
    fs::create_symlink(theirs, data_.path() / "sqliteDatabase.backup.db");
    Start(3, 632);
    WinALevel();
    EXPECT_EQ(objectsIn(theirs), std::vector<std::string>{"table notes"}) << "their file is untouched";
    // symlink_status looks at the entry itself. Plain status would follow a link and report a
    // regular file even if the link were still there.
    EXPECT_EQ(fs::symlink_status(data_.path() / "sqliteDatabase.backup.db").type(), fs::file_type::regular);
    EXPECT_EQ(progressIn(data_.path() / "sqliteDatabase.backup.db"), (Progress{4, 632 + 1500}));
}

// ---- a full disk leaves no empty backup ----

TEST(FullDisk, AFullDiskWhileTheBackupIsWrittenLeavesNoEmptyOrPartialBackup) {
    TempDir data;
    reliability_test::FailingFiles disk;
    // Restricts the refused writes to the backup, so the save itself can be stored and the run can
    // still play two levels and end with 0.
    disk.FailOnly("backup");
    reliability_test::FailingFiles::Fail(true);
    app::AppOptions o = headless(data.path(), 0);
    o.autoplay = true;
    o.levels = 2;
    const GameRun r = runGame(o);
    reliability_test::FailingFiles::Fail(false);
    EXPECT_EQ(r.code, 0) << r.err;
    // Searches every name for "backup" instead of testing one path, so a half-written file under a
    // longer name is caught too.
    for (const auto& entry : fs::directory_iterator(data.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_THAT(name, Not(HasSubstr("backup")))
            << "no backup, not an empty one: " << name << ", " << fs::file_size(entry.path()) << " bytes";
    }
    // backupExists takes no folder, so this process must first point its data path at the one the
    // run used.
    engine::Application::setPersistentDataPath(data.path().string());
    EXPECT_FALSE(app::saves::backupExists()) << "so no restore that cannot work is offered";
}

} // namespace
} // namespace controller_test

namespace {

// ---- a full disk leaves no empty or cut replay ----

TEST(FullDisk, ARecordingCutShortByAFullDiskLeavesTheEarlierReplayWholeAndNoPart) {
    TempDir data;
    const fs::path file = data.path() / "run.replay";
    const std::string earlier = "the earlier replay\n";
    data.write("run.replay", earlier);
    // A file that may grow only so far is a disk that fills: the writes past it fail (EFBIG).
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // The default action of SIGXFSZ ends the process. Ignored, the signal lets the write return an
    // error that the writer can report.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    {
        app::ReplayWriter writer(file.string(), app::ReplayHeader{});
        // Two records a frame make 8,000 in all, more than fits into the 8,192 bytes allowed
        // below.
        for (long long frame = 0; frame < 4000; ++frame) {
            writer.frameStep(frame, 1.0 / 60.0);
            writer.input(frame, engine::InputEvent{engine::InputKind::KeyDown, {0, 0}, "Right"});
        }
        // The limit comes after the recording so that it is finish that meets it. Only the soft
        // limit is lowered: a process may raise that again up to the hard one, whereas a lowered
        // hard limit could not be undone without privileges.
        rlimit full = before;
        full.rlim_cur = 8192;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
        EXPECT_THROW(
            {
                try {
                    // The inner catch checks the message and throws again, because EXPECT_THROW
                    // sees just the type of what leaves the block.
                    writer.finish(4000, std::nullopt);
                } catch (const app::ReplayError& e) {
                    EXPECT_THAT(e.what(), HasSubstr("could not be written whole"));
                    throw;
                }
            },
            app::ReplayError);
        // The limit holds for the whole process, so it is lifted at once, before the writer is
        // destroyed and before later tests write their files.
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    }
    ::signal(SIGXFSZ, previousHandler);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), earlier) << "the earlier replay stays";
    EXPECT_FALSE(fs::exists(file.string() + ".part")) << "no cut recording is left behind";
}

// ---- links and special files in the save's place ----

TEST(Links, ALinkInTheSavesPlaceIsRefusedAndTheFileItLeadsToIsUntouched) {
    TempDir data, elsewhere;
    const fs::path theirs = otherProgramsFile(elsewhere.path() / "notes.db");
    // The link leads to a healthy SQLite file. Following it would therefore open without an error,
    // and the game could add its tables to another program's data.
    fs::create_symlink(theirs, live(data));
    const GameRun r = runGame(headless(data.path()));
    EXPECT_EQ(r.code, 3);
    EXPECT_THAT(r.err, HasSubstr("is a symbolic link to '" + theirs.string() + "'"));
    EXPECT_EQ(objectsIn(theirs), std::vector<std::string>{"table notes"});
}

TEST(Links, ADanglingLinkMakesNoFileOutsideTheFolder) {
    TempDir data, elsewhere;
    const fs::path nowhere = elsewhere.path() / "nowhere.db";
    // Opening a link with a missing target in create mode would make the file at the target,
    // outside the data folder. The check below therefore asks for the target and not for the link.
    fs::create_symlink(nowhere, live(data));
    const GameRun r = runGame(headless(data.path()));
    EXPECT_EQ(r.code, 3);
    EXPECT_THAT(r.err, HasSubstr("symbolic link"));
    EXPECT_FALSE(fs::exists(nowhere));
}

TEST(Links, RestoringTheBackupReplacesALinkNotTheFileItLeadsTo) {
    TempDir data, elsewhere;
    makeGoodSaveWithBackup(data);
    // The old save has to go first, since create_symlink fails when the name is already taken.
    fs::remove(live(data));
    const fs::path theirs = otherProgramsFile(elsewhere.path() / "notes.db");
    fs::create_symlink(theirs, live(data));
    app::AppOptions o = headless(data.path());
    o.restoreBackup = true;
    const GameRun r = runGame(o);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(objectsIn(theirs), std::vector<std::string>{"table notes"}) << "their tables stay";
    EXPECT_EQ(fs::symlink_status(live(data)).type(), fs::file_type::regular);
    EXPECT_EQ(progressIn(live(data)), (Progress{2, 1960}));
}

TEST(Links, ABackupThatIsALinkIsNotRead) {
    TempDir data, elsewhere;
    makeGoodSaveWithBackup(data);
    // The link leads to a backup that is good in itself, so the link is the one thing that can
    // cause the refusal.
    fs::rename(backup(data), elsewhere.path() / "good.db");
    fs::create_symlink(elsewhere.path() / "good.db", backup(data));
    fs::resize_file(live(data), 0);
    app::AppOptions o = headless(data.path());
    o.restoreBackup = true;
    const GameRun r = runGame(o);
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("symbolic link"));
    // Still zero bytes: the refused restore did not touch the save, not even a broken one.
    EXPECT_EQ(fs::file_size(live(data)), 0U);
}

TEST(Links, AFifoInTheSavesPlaceIsRefusedWithoutWaitingOnIt) {
    TempDir data;
    // Opening a FIFO for reading normally blocks until a writer appears. The file type has to be
    // checked before the open, or this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(live(data).c_str(), 0644), 0);
    const GameRun r = runGame(headless(data.path()));
    EXPECT_EQ(r.code, 3);
    EXPECT_THAT(r.err, HasSubstr("is not a regular file"));
}

// ---- smaller ----

TEST(DamagedSaves, ASaveThatIsDamagedButStillOpensIsRefusedAsBroken) {
    const struct {
        const char* name;
        // A plain function pointer is enough here, because the lambdas below capture nothing.
        void (*damage)(const fs::path&);
    } cases[] = {
        {"cut by 100 bytes", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 100); }},
        {"a flipped byte",
         [](const fs::path& f) {
             // The type byte of the last b-tree page but one (an index the start does not read).
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // Counts back two pages of 4096 bytes. In a file of 10 pages that is 40960 - 8192 =
             // 32768, the first byte of page 9.
             const auto at = static_cast<std::streamoff>(fs::file_size(f) - 2 * 4096);
             io.seekg(at);
             // XOR with 0xFF turns every bit, so the byte is sure to change: 0x0A becomes 0xF5.
             // Reading it moves the stream on by one, and a file stream needs a seek between
             // reading and writing, hence the seekp to the same place.
             const char byte = static_cast<char>(io.get() ^ 0xFF);
             io.seekp(at);
             io.put(byte);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        makeSave(data, {3, 3590});
        c.damage(live(data));
        const GameRun r = runGame(headless(data.path()));
        EXPECT_EQ(r.code, 3) << r.err;
        EXPECT_THAT(r.err, HasSubstr("The saved game could not be opened"));
        EXPECT_THAT(r.err, HasSubstr("is damaged"));
    }
}

// Permissions do not bind root, so as root the start runs in a child that has given up root.
TEST(ReadOnly, AReadOnlyFolderThatHoldsASaveSaysSoAndWhatToDo) {
    TempDir data;
    makeSave(data, {3, 3590});
    fs::permissions(data.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(live(data), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // EXPECT_EXIT runs the block in a child process, so giving up root does not affect the later
    // tests. The group is changed first, because it could not be once the user is no longer root.
    // Exit codes tell the outcomes apart: 0 when all three hints are in the message, 2 when root
    // could not be given up, 3 for another message and 4 when nothing was thrown.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
            engine::Application::setPersistentDataPath(data.path().string());
            Structure::ProcessState process;
            try {
                SqliteDataContext::createDataBase();
            } catch (const std::exception& e) {
                const std::string what = e.what();
                std::_Exit(what.find("read-only") != std::string::npos &&
                                   what.find("--data-dir") != std::string::npos &&
                                   what.find("chmod u+w") != std::string::npos
                               ? 0
                               : 3);
            }
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ReadOnly, AnUnwritableDataFolderIsToldWithoutPointingAtALogThatCouldNotBeWritten) {
    TempDir data;
    // A regular file stands where a parent folder is needed, so the data folder cannot be created.
    // Unlike permissions, this stops root as well.
    const fs::path aFile = data.write("in-the-way", "x");
    const GameRun r = runGame(headless(aFile / "data"));
    EXPECT_EQ(r.code, 3);
    EXPECT_THAT(r.err, HasSubstr("The saved game could not be opened"));
    EXPECT_THAT(r.err, Not(HasSubstr("Details of the start-up are in")));
    EXPECT_FALSE(fs::exists(aFile / "data" / "exception2.txt"));
}

TEST(FatalScreen, HasAButtonThatClosesTheGame) {
    engine::Engine engine(engine::Engine::Options{ROADBLITZ_CONTENT_DIR});
    engine.services().canQuit = true;
    app::FatalScreen fatal(engine, false);
    fatal.show("The saved game could not be opened", "the data folder cannot be written");
    // One frame runs between showing the screen and looking for its button, as it would in the
    // game.
    engine.frame(1.0 / 60.0);
    engine::GameObject* close = engine.find("CloseBtn");
    ASSERT_NE(close, nullptr);
    auto* button = close->getComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // A click is a press followed by a release, so both are sent, without the need for a pointer
    // position.
    button->press();
    button->release(true);
    // The button sets a request and does not end the process itself, which is what lets the test
    // go on to check it.
    EXPECT_TRUE(engine.services().quitRequested);
}

} // namespace
