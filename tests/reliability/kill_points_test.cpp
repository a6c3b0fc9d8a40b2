// A process killed at any file operation of --restore-backup, --import-save or the level-end backup
// loses nothing: the next start plays the old save or the new one, or (a damaged save not yet
// restored) says the save is broken and offers the backup, which still holds the good save.
//
// Each operation runs once in a child to count its file operations (the save operations' own
// steps and every write, truncation, sync, creation and removal SQLite makes), then once per
// operation in a fresh copy of the same folder, in a child killed with SIGKILL right before that
// operation. The parent then looks at the folder as the next start would: it finishes what a kill
// left (as the game does under its lock), opens the save with the game's own loading and reads the
// progress, and reads the backup and the kept saves.
#include "EngineFixture.h"
#include "FailingFiles.h"
#include "GameRun.h"
#include "SaveFiles.h"

#include "Global/DataBaseSeeder.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SafeFiles.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/ProcessState.h"
#include "Structure/ServiceLayer/LandGame/SharedControllers/LandGameController.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace SafeFiles = Structure::InfraStructureLayer::Database::SqliteDatabase::SafeFiles;
using Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext;
using testing_support::TempDir;

struct Progress {
    int level = 0;
    int coins = 0;
    bool operator==(const Progress&) const = default;
};

std::string text(const std::optional<Progress>& p) {
    return p ? "level " + std::to_string(p->level) + " / " + std::to_string(p->coins) + " coins" : "none";
}

// ---- the child: counts the steps, or is killed at one ----

std::atomic<long> stepsLeft{-1}; // -1: count only
std::atomic<long> stepsSeen{0};
std::atomic<bool> armed{false}; // steps count from the moment the operation begins

void Arm() {
    stepsSeen = 0;
    armed = true;
    reliability_test::FailingFiles::Step(true);
}

void CountOrKill(const char* /*what*/) {
    if (!armed) return;
    ++stepsSeen;
    if (stepsLeft > 0 && --stepsLeft == 0) ::kill(::getpid(), SIGKILL);
}

/// Runs `operation` in a child with the step hook on; the child is killed at step `killAt` (0:
/// never). Returns the steps it saw when it was not killed, -1 when it was.
long RunInChild(const std::function<void()>& operation, long killAt) {
    int report[2];
    if (::pipe(report) != 0) return -2;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        stepsLeft = killAt > 0 ? killAt : -1;
        stepsSeen = 0;
        armed = false;
        SafeFiles::SetStepHook(CountOrKill);
        operation();
        const long seen = stepsSeen;
        (void)!::write(report[1], &seen, sizeof seen);
        std::_Exit(0);
    }
    ::close(report[1]);
    long seen = -1;
    const bool reported = ::read(report[0], &seen, sizeof seen) == sizeof seen;
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
    return reported ? seen : -2;
}

// ---- the operations ----

app::AppOptions Headless(const fs::path& data) {
    app::AppOptions o;
    o.headless = true;
    o.frames = 120;
    o.seed = 5;
    o.dataDir = data.string();
    return o;
}

// ---- the next start, as the parent sees it ----

struct Folder {
    std::optional<Progress> live;   // played by the next start
    std::string broken;             // or why the next start refuses it
    std::optional<Progress> backup; // the backup, when it is a good save
    std::optional<Progress> beforeImport;
};

std::optional<Progress> ProgressOf(const fs::path& file) {
    if (!fs::is_regular_file(fs::symlink_status(file)) || !app::saves::problemWith(file.string()).empty())
        return std::nullopt;
    SQLite::Database db(file.string());
    return Progress{db.execAndGet("SELECT level FROM gameType WHERE id = 1").getInt(),
                    db.execAndGet("SELECT coinsCounter FROM settings WHERE id = 1").getInt()};
}

Folder NextStart(const fs::path& data) {
    engine::Application::setPersistentDataPath(data.string());
    Folder f;
    {
        Structure::ProcessState process;
        {
            const app::saves::FolderLock lock(data.string());
            app::saves::finishInterruptedWork();
        }
        if (!fs::exists(fs::symlink_status(data / "sqliteDatabase.db"))) {
            f.broken = "no save: the next start is a new game";
        } else {
            try {
                engine::Resources resources(ROADBLITZ_CONTENT_DIR);
                SqliteDataContext::createDataBase();
                DataBaseSeeder::Seed(resources);
                auto chosen =
                    Structure::ServiceLayer::LandGame::SharedControllers::LandGameController::FindChosenCar(
                        resources);
                auto reader =
                    SqliteDataContext::ExecuteReaderOrThrow("select coinsCounter from settings where id = 1");
                reader->Read();
                f.live = Progress{chosen.gameType->Level, reader->GetInt32("coinsCounter")};
            } catch (const std::exception& e) {
                f.broken = e.what();
            }
        }
    }
    f.backup = ProgressOf(data / "sqliteDatabase.backup.db");
    f.beforeImport = ProgressOf(data / "sqliteDatabase.before-import.db");
    return f;
}

/// A folder with history: a save at level 3 with 3,590 coins, its backup at level 2 with
/// 1,960; and another save at level 9 with 77 coins beside it, to import.
void MakeFolder(const fs::path& data, const fs::path& other) {
    for (const fs::path& folder : {data, other}) {
        const testing_support::GameRun r = testing_support::runGame(Headless(folder));
        ASSERT_EQ(r.code, 0) << r.err;
    }
    const auto set = [](const fs::path& file, Progress p) {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE gameType SET level = " + std::to_string(p.level) +
                " WHERE id = 1; UPDATE settings SET " + "coinsCounter = " + std::to_string(p.coins) +
                " WHERE id = 1");
    };
    set(data / "sqliteDatabase.db", {2, 1960});
    {
        engine::Application::setPersistentDataPath(data.string());
        Structure::ProcessState process;
        SqliteDataContext::BackUpTo((data / "sqliteDatabase.backup.db").string());
    }
    set(data / "sqliteDatabase.db", {3, 3590});
    set(other / "sqliteDatabase.db", {9, 77});
    fs::rename(other / "sqliteDatabase.db", other / "theirs.db");
}

/// The type byte of an index page the start does not read, flipped: the save still opens.
void Damage(const fs::path& file) {
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    const auto at = static_cast<std::streamoff>(fs::file_size(file) - 2 * 4096);
    io.seekg(at);
    const char byte = static_cast<char>(io.get() ^ 0xFF);
    io.seekp(at);
    io.put(byte);
}

enum class Verdict { Kept, Told, Lost };

struct Case {
    const char* name;
    /// Changes that folder into this case's starting point.
    void (*prepare)(const fs::path& data, const fs::path& other);
    /// Runs in the child.
    void (*operation)(const fs::path& data, const fs::path& other);
    /// What the next start found, judged.
    Verdict (*judge)(const Folder& f);
};

const Progress kGood{3, 3590};
const Progress kBackup{2, 1960};
const Progress kTheirs{9, 77};

void Restore(const fs::path& data, const fs::path&) {
    Arm();
    app::AppOptions o = Headless(data);
    o.restoreBackup = true;
    (void)app::run(o);
}

void ImportTheirs(const fs::path& data, const fs::path& other) {
    Arm();
    app::AppOptions o = Headless(data);
    o.importSave = (other / "theirs.db").string();
    (void)app::run(o);
}

void ImportTheKeptOne(const fs::path& data, const fs::path&) {
    Arm();
    app::AppOptions o = Headless(data);
    o.importSave = (data / "sqliteDatabase.before-import.db").string();
    (void)app::run(o);
}

/// Level 3 won in the game, to its level end (the won level and its reward, the log folded, the
/// backup kept); the steps are those from the finish line on.
void WinALevel(const fs::path& data, const fs::path&) {
    engine::Application::setPersistentDataPath(data.string());
    Structure::ProcessState process;
    engine::Engine engine(engine::Engine::Options{ROADBLITZ_CONTENT_DIR});
    engine.services().fillDefaults();
    engine.loadSceneNow("level_1");
    engine.frame(1.0 / 60.0);
    auto* game =
        engine.findObjectOfType<Structure::ServiceLayer::LandGame::SharedControllers::LandGameController>();
    if (game == nullptr) std::_Exit(7);
    game->startBtnClickedEventHandler();
    Arm();
    game->Player()->PlayerISWon();
    game->Player()->PlayerIsFinish();
}

const Case kCases[] = {
    {"RestoreADamagedSave", [](const fs::path& data, const fs::path&) { Damage(data / "sqliteDatabase.db"); },
     Restore,
     [](const Folder& f) {
         if (f.live == kBackup) return Verdict::Kept;
         if (!f.live && f.broken.find("damaged") != std::string::npos && f.backup == kBackup)
             return Verdict::Told;
         return Verdict::Lost;
     }},
    {"ImportOverAGoodSave", [](const fs::path&, const fs::path&) {}, ImportTheirs,
     [](const Folder& f) {
         if (f.live == kGood && !f.beforeImport) return Verdict::Kept;
         if (f.live == kTheirs && f.beforeImport == kGood) return Verdict::Kept;
         return Verdict::Lost;
     }},
    {"ImportTheKeptSaveBack",
     [](const fs::path& data, const fs::path& other) {
         fs::rename(data / "sqliteDatabase.db", data / "sqliteDatabase.before-import.db");
         fs::copy_file(other / "theirs.db", data / "sqliteDatabase.db");
     },
     ImportTheKeptOne,
     [](const Folder& f) {
         if (f.live == kTheirs && f.beforeImport == kGood) return Verdict::Kept;
         if (f.live == kGood && f.beforeImport == kTheirs) return Verdict::Kept;
         return Verdict::Lost;
     }},
    {"LevelEndBackup", [](const fs::path&, const fs::path&) {}, WinALevel,
     [](const Folder& f) {
         const Progress won{kGood.level + 1, 0};
         const bool liveOk =
             f.live == kGood || (f.live && f.live->level == won.level && f.live->coins > kGood.coins);
         const bool backupOk = f.backup == kBackup || (f.backup && f.live && f.backup == f.live);
         return liveOk && backupOk ? Verdict::Kept : Verdict::Lost;
     }},
};

class KillAtEveryFileOperation : public ::testing::TestWithParam<Case> {};

TEST_P(KillAtEveryFileOperation, LosesNothing) {
    const Case& c = GetParam();
    reliability_test::FailingFiles shim; // SQLite's file operations call the step hook in the child
    TempDir start, other;
    MakeFolder(start.path(), other.path());
    if (HasFatalFailure()) return;
    c.prepare(start.path(), other.path());

    const auto fresh = [&](const TempDir& into) {
        fs::remove_all(into.path());
        fs::copy(start.path(), into.path(), fs::copy_options::recursive);
    };
    TempDir work;
    fresh(work);
    const long steps = RunInChild([&] { c.operation(work.path(), other.path()); }, 0);
    ASSERT_GT(steps, 0) << "the operation ran to its end and counted its file operations";
    {
        const Folder done = NextStart(work.path());
        ASSERT_EQ(c.judge(done), Verdict::Kept) << "not killed: " << text(done.live) << ", " << done.broken;
    }

    int kept = 0, told = 0, lost = 0;
    for (long k = 1; k <= steps; ++k) {
        fresh(work);
        const long result = RunInChild([&] { c.operation(work.path(), other.path()); }, k);
        EXPECT_EQ(result, -1) << "the child was killed at file operation " << k;
        const Folder f = NextStart(work.path());
        switch (c.judge(f)) {
        case Verdict::Kept:
            ++kept;
            break;
        case Verdict::Told:
            ++told;
            break;
        case Verdict::Lost:
            ++lost;
            ADD_FAILURE() << "killed at file operation " << k << " of " << steps << ": the next start "
                          << (f.live ? "plays " + text(f.live) : "refuses the save: " + f.broken)
                          << "; the backup holds " << text(f.backup) << ", the kept import "
                          << text(f.beforeImport);
            break;
        }
    }
    std::cout << "[ figures ] " << c.name << ": " << steps << " kill points tried, " << kept << " kept, "
              << told << " told, " << lost << " lost\n";
    EXPECT_EQ(lost, 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, KillAtEveryFileOperation, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
