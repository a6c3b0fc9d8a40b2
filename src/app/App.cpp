#include "App.h"

#include "Autoplay.h"
#include "FatalScreen.h"
#include "Replay.h"
#include "RunStart.h"
#include "SaveFiles.h"

#include "Global/DatabaseManager.h"
#include "Structure/CoreLayer/DatabaseServices/GameTypeUpdateService.h"
#include "Structure/CoreLayer/DatabaseServices/SaveReport.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/CoreLayer/Helpers/DailyRoad.h"
#include "Structure/DataFiles.h"
#include "Structure/GameTypes.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/PlayerSettings.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerSettingsTable.h"
#include "Structure/ProcessState.h"
#include "Structure/SaveKeeping.h"
#include "Structure/StartupReport.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "platform/services/Runner.h"
#include "platform/services/SimulatedAdService.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <regex>

#include <stdlib.h>

namespace app {

namespace {
constexpr int kExitFatal = 3;
constexpr const char* kLastRunReplay = "last-run.replay";
constexpr const char* kErrorReplay = "exception2.replay";

std::string contentFolder(const AppOptions& options) {
    return options.contentDir.empty() ? std::string(ROADBLITZ_CONTENT_DIR) : options.contentDir;
}

/// --export-save, --import-save and --restore-backup: do it, say what happened, end.
int runSaveCommand(const AppOptions& options) {
    try {
        if (!options.exportSave.empty()) {
            // Export reads through SQLite's locks, so it may run beside a game.
            saves::exportSave(options.exportSave);
            std::cout << "roadblitz: saved game exported to " << options.exportSave << "\n";
            return 0;
        }
        // Import and restore replace the save: never under a game that plays on it.
        const saves::FolderLock lock(engine::Application::persistentDataPath());
        if (lock.inUse()) {
            std::cerr << "roadblitz: nothing was changed. " << lock.message() << "\n";
            return 1;
        }
        if (!options.importSave.empty()) {
            const std::string kept = saves::importSave(options.importSave, contentFolder(options));
            std::cout << "roadblitz: saved game imported from " << options.importSave
                      << (kept.empty() ? std::string("; there was no saved game to replace")
                                       : "; the one it replaced is in " + kept)
                      << "\n";
        } else {
            const std::string kept = saves::restoreBackup(contentFolder(options));
            std::cout << "roadblitz: the last good save is back (from " << saves::backupPath() << ")"
                      << (kept.empty() ? std::string() : "; the save it replaced is in " + kept) << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "roadblitz: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

constexpr int kExitUnsaved = 4;

/// The last chance for progress whose write did not land; true (and said on stderr) when some is
/// still not in the file.
bool unsavedAtExit() {
    using namespace Structure::CoreLayer::DatabaseServices;
    if (SaveReport::Unsaved()) {
        GameTypeUpdateService::RetryUnsaved();
        SettingsUpdateService::RetryUnsaved();
    }
    if (SaveReport::FailedSaves() > 0)
        std::cerr << "roadblitz: " << SaveReport::FailedSaves()
                  << " saves of progress did not reach the file (" << SaveReport::Reason() << ")"
                  << (SaveReport::Unsaved() ? "; the last progress is NOT saved\n"
                                            : "; all was saved later\n");
    return SaveReport::Unsaved();
}

constexpr int kExitStuck = 5;
constexpr int kExitReplayDiverged = 6;
constexpr int kExitUsage = 2;

/// A scene is named by its path under the content's scene folder: words of letters, digits, '_'
/// and '-', parted by '/'. Nothing else (no "..", no absolute path) names a file there.
bool isSceneName(const std::string& name) {
    static const std::regex kName("[A-Za-z0-9_][A-Za-z0-9_-]*(/[A-Za-z0-9_][A-Za-z0-9_-]*)*");
    return name.size() <= 200 && std::regex_match(name, kName);
}

/// A folder of its own under the system's temporary folder, removed with everything in it when
/// this goes: the save a replay plays on.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "roadblitz-replay-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder in " +
                                     std::filesystem::temp_directory_path().string());
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// Copies `from` to `to` beside it first, then moves it over, so `to` is never left cut or empty.
bool copyBeside(const std::string& from, const std::string& to) {
    std::error_code ec;
    const std::string part = to + ".part";
    std::filesystem::copy_file(from, part, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec && std::filesystem::file_size(part, ec) == std::filesystem::file_size(from, ec) && !ec)
        std::filesystem::rename(part, to, ec);
    else if (!ec)
        ec = std::make_error_code(std::errc::no_space_on_device);
    if (ec) std::filesystem::remove(part, ec);
    return !ec;
}
constexpr const char* kBootScene = "boot";

/// The boot scene's one job is to hand over to the level scene within a few seconds; one that
/// cannot (an empty file, its DatabaseManager gone or switched off) would leave the player on the
/// boot screen for ever, so after kBootSeconds it is told as the fault it is.
class BootWatch : public engine::Component {
public:
    static constexpr double kBootSeconds = 10;
    std::shared_ptr<engine::IFatalMessage> fatal;
    std::string bootScene;
    double startedAt = -1;
    bool done = false;
    void onUpdate() override {
        if (done) return;
        engine::Engine& e = engine();
        if (e.activeScene().name() != bootScene) {
            done = true;
            return;
        }
        const double now = e.clock().unscaledTime;
        if (startedAt < 0) startedAt = now;
        if (now - startedAt < kBootSeconds) return;
        done = true;
        bool hasBoot = false;
        for (engine::GameObject* root : e.activeScene().roots())
            hasBoot = hasBoot || root->getComponentInChildren<DatabaseManager>() != nullptr;
        const std::string file = e.resources().sceneFile(bootScene).string();
        fatal->show(Structure::kContentBrokenTitle,
                    "The boot scene " + file + " has not started the game in " +
                        std::to_string(static_cast<int>(kBootSeconds)) + " seconds: " +
                        (hasBoot ? "its DatabaseManager did not load the level scene (see the log)."
                                 : "it has no active DatabaseManager to load the level scene."));
    }
};

/// Lets the bot look and act once per frame, after the frame's own work, in either backend.
class AutoplayDriver : public engine::Component {
public:
    Autoplay* bot = nullptr;
    bool done = false;
    /// Ends a windowed run once the bot is done (a headless run ends by itself).
    bool quitWhenDone = false;
    void onLateUpdate() override {
        if (bot != nullptr && !done) done = !bot->afterFrame();
        if (done && quitWhenDone) services().quitRequested = true;
    }
};
} // namespace

std::optional<int> parseCommandLine(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Roadblitz: steer your car down an endless road, dodge, shoot, collect coins."};
    cli.add_flag("--headless", o.headless, "run without a window or sound card, with a fixed time step");
    auto* framesOpt =
        cli.add_option(
               "--frames", o.frames,
               "run this many frames and stop (0: until the window is closed; headless, where there is "
               "no window, 600 frames, or with --autoplay until the bot is done; with --screenshot and "
               "no --frames, 120; with --replay, at most the frames recorded)")
            ->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", o.scene,
                   "the first scene to load, by its name under the content's scenes folder")
        ->capture_default_str()
        ->check(CLI::Validator(
            [](std::string& value) {
                return isSceneName(value) ? std::string()
                                          : "a scene is named by its path under the content's scenes folder "
                                            "(letters, digits, '_', '-' and '/'); got '" +
                                                value + "'";
            },
            "NAME", "scene name"));
    // An empty folder name is no folder: said as such rather than taken for the current one.
    const CLI::Validator notEmpty(
        [](std::string& value) {
            return value.empty() ? std::string("give a folder, not an empty name") : "";
        },
        "", "not empty");
    cli.add_option("--content", o.contentDir, "the content folder (default: the one built with)")
        ->check(notEmpty)
        ->check(CLI::ExistingDirectory);
    cli.add_option("--data-dir", o.dataDir,
                   "the folder for saved progress (default: XDG data home/roadblitz)")
        ->check(notEmpty);
    cli.add_option("--seed", o.seed, "seed of the shared random generator, to repeat a run");
    cli.add_option("--screenshot", o.screenshot, "write the last frame to this PNG file");
    cli.add_option("--screenshot-every", o.screenshotEvery,
                   "with --screenshot, also write every N-th frame, as FILE-<frame>.png (for reviews)")
        ->check(CLI::PositiveNumber);
    std::string size;
    cli.add_option("--size", size,
                   "window size WxH (default 540x960); headless, the screen the game lays out for; a replay "
                   "takes the size it was recorded at");
    cli.add_flag("--fps", o.showFps, "show frame time and frames per second");
    cli.add_flag("--gles", o.gles, "render on an OpenGL ES 3.0 context");
    cli.add_flag("--autoplay", o.autoplay, "let the bot play");
    bool noDodge = false;
    cli.add_flag("--no-dodge", noDodge, "the bot never steers (it meets the barriers and tries the revives)");
    cli.add_flag("--autoplay-pad", o.autoplayPad,
                 "with --autoplay in a window: the bot plays through a virtual gamepad (A, B, X and the "
                 "d-pad), prints its lines and ends the run when it is done");
    cli.add_option("--levels", o.levels, "levels the bot plays before it stops")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--ads", o.ads,
                   "simulated advertising: ready, slow, never-ready, failing or uncapped (as ready, without "
                   "the 90 s interstitial frequency cap)")
        ->check(CLI::IsMember(platform::services::simulatedAdModeNames()))
        ->capture_default_str();
    auto* exportOpt =
        cli.add_option("--export-save", o.exportSave,
                       "copy the saved game to FILE (consistent even while the game runs) and stop");
    auto* importOpt =
        cli.add_option("--import-save", o.importSave,
                       "replace the saved game with FILE once it is checked to be a save the game "
                       "can open (the replaced one is kept beside it) and stop");
    auto* restoreOpt =
        cli.add_flag("--restore-backup", o.restoreBackup,
                     "put back the backup of the last good save (kept at every level end) and stop");
    exportOpt->excludes(importOpt)->excludes(restoreOpt);
    auto* recordOpt = cli.add_option("--record", o.record,
                                     "record the seed, the frame steps and every input of this run in FILE");
    cli.add_option("--replay", o.replay,
                   "play a recorded run again (headless or in a window), with its seed and options")
        ->excludes(recordOpt);
    importOpt->excludes(restoreOpt);
    cli.add_flag("--daily", o.daily,
                 "play the daily road: the current level on a road seeded by the UTC date, the same for "
                 "every player that day (the start screen has a button for it too)");
    cli.add_option("--daily-date", o.dailyDate,
                   "the UTC date YYYY-MM-DD taken as today by the daily road (default: the clock's; for "
                   "tests)")
        ->check(CLI::Validator(
            [](std::string& value) {
                return Structure::CoreLayer::Helpers::DailyRoad::IsDate(value)
                           ? std::string()
                           : "expected a date YYYY-MM-DD, for example 2026-03-14; got '" + value + "'";
            },
            "YYYY-MM-DD", "date"));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is no error; every usage error exits with 2, as the other refusals below do.
        const int code = cli.exit(e);
        return code == 0 ? 0 : kExitUsage;
    }
    if (!size.empty()) {
        int w = 0;
        int h = 0;
        int used = 0;
        if (std::sscanf(size.c_str(), "%dx%d%n", &w, &h, &used) != 2 ||
            used != static_cast<int>(size.size()) || w < 64 || h < 64 || w > 8192 || h > 8192) {
            std::cerr << "--size: expected WxH, 64 to 8192 each, for example 540x960; got '" << size << "'\n";
            return 2;
        }
        o.width = w;
        o.height = h;
    }
    if (!o.screenshot.empty() && o.headless) {
        std::cerr
            << "--screenshot: a headless run draws nothing to take a picture of; leave out --headless\n";
        return 2;
    }
    // A screenshot alone is of frame 120; --frames 0 takes it of the last frame, when the window closes.
    if (!o.screenshot.empty() && framesOpt->count() == 0) o.frames = 120;
    if (o.autoplayPad && (!o.autoplay || o.headless)) {
        std::cerr << "--autoplay-pad: the bot plays a pad in a window; give --autoplay and leave out "
                     "--headless\n";
        return 2;
    }
    o.autoplayDodges = !noDodge;
    return std::nullopt;
}

namespace {
/// What a run is given before anything of it starts: the options with a replay's own folded in,
/// the replay, and the temporary save it plays on.
struct RunSetup {
    AppOptions options;
    std::optional<Replay> replay;
    std::unique_ptr<TempFolder> replayData;
    /// What the start did with a save the platform left to be imported (JSON), "" when none.
    std::string importNews;
};

/// Takes a replay's seed, scene, size and options over the given ones. An exit code when the
/// replay cannot be played.
std::optional<int> takeReplay(RunSetup& setup) {
    AppOptions& options = setup.options;
    try {
        setup.replay = Replay::load(options.replay);
    } catch (const ReplayError& e) {
        std::cerr << "roadblitz: " << e.what() << "\n";
        return 2;
    }
    const ReplayHeader& r = setup.replay->header();
    if (!isSceneName(r.scene)) {
        std::cerr << "roadblitz: the replay file '" << options.replay << "' cannot be played: its scene '"
                  << r.scene << "' is not a scene name (a path under the content's scenes folder)\n";
        return kExitUsage;
    }
    options.seed = r.seed;
    options.scene = r.scene;
    options.width = r.width;
    options.height = r.height;
    options.ads = r.ads;
    options.autoplay = r.autoplay;
    options.autoplayDodges = r.autoplayDodges;
    options.levels = r.levels;
    options.daily = r.daily;
    if (!r.day.empty()) options.dailyDate = r.day;
    return std::nullopt;
}

/// A replay plays on a temporary save in the state the recorded run began with, never on the
/// player's: the data folder given is not touched. An exit code when that save cannot be made.
std::optional<int> makeReplaySave(RunSetup& setup) {
    const AppOptions& options = setup.options;
    try {
        setup.replayData = std::make_unique<TempFolder>();
        engine::Application::setPersistentDataPath(setup.replayData->path());
        const std::optional<SaveState>& start = setup.replay->header().start;
        if (start) {
            const Structure::ProcessState making; // its own, closed when made
            engine::Resources resources(contentFolder(options));
            makeSave(*start, resources);
        }
        std::cerr << "roadblitz: the replay plays on a temporary save, "
                  << (start ? "from " + describe(*start) : std::string("a new game"))
                  << "; the player's save is not touched\n";
    } catch (const std::exception& e) {
        std::cerr << "roadblitz: the replay file '" << options.replay << "' cannot be played: " << e.what()
                  << "\n";
        return kExitUsage;
    }
    return std::nullopt;
}

/// Building the run's state: the replay's options, the seed, the data folder. An exit code when
/// the run cannot start.
std::optional<int> prepareRun(RunSetup& setup) {
    AppOptions& options = setup.options;
    if (!options.replay.empty())
        if (auto code = takeReplay(setup)) return code;
    // Every run is seeded, so that it can be recorded and played again.
    if (!options.seed) options.seed = (std::uint64_t(std::random_device{}()) << 32) | std::random_device{}();
    engine::Random::seed(*options.seed);
    engine::log().info("random seed {} (repeat this run with --seed {})", *options.seed, *options.seed);
    if (setup.replay) return makeReplaySave(setup);
    if (!options.dataDir.empty()) engine::Application::setPersistentDataPath(options.dataDir);
    return std::nullopt;
}

/// The runner of this build that plays the run: "headless" when asked, else the one that shows
/// the game.
const platform::services::IRunner& chooseRunner(const AppOptions& options) {
    const platform::services::IRunner* shown = options.headless ? nullptr : platform::services::shownRunner();
    if (shown != nullptr) return *shown;
    if (!options.headless) engine::log().warn("this build has no desktop backend; running headless");
    return *platform::services::findRunner("headless");
}

/// Building the engine's side of the run: the fatal screen (with the restore of the last good
/// save when there is one to restore), the services, the scene reports and the boot watch.
std::shared_ptr<FatalScreen> setUpEngine(engine::Engine& engine, Structure::ProcessState& process,
                                         const AppOptions& options, const platform::services::IRunner& runner,
                                         bool saveInUse) {
    const std::string content = contentFolder(options);
    // The screen the game lays out for: the window's (which sets it again every frame), or headless
    // the size asked for.
    engine.ui().setScreenSize(options.width, options.height);
    auto fatal = std::make_shared<FatalScreen>(engine, options.headless);
    if (!saveInUse && !saves::backupExists() && saves::liveSaveExists()) {
        fatal->adviseWithoutRestore(
            "There is no backup of a good save to put back. To start a new game, move '" + saves::livePath() +
            "' out of the data folder; the game then begins anew.");
    }
    if (!saveInUse && saves::backupExists()) {
        fatal->offerRestore("Restore my last good save", [content, &process] {
            try {
                // Nothing of the broken save stays open or is written again once the good one is back.
                process.CloseSave();
                saves::restoreBackup(content);
                return std::string("Your last good save is back. Close the game and start it again.");
            } catch (const std::exception& e) {
                return std::string("The backup could not be restored: ") + e.what();
            }
        });
    }
    engine.services().fatal = fatal;
    engine.services().ads = platform::services::makeSimulatedAdService(options.ads, engine);
    // A desktop program is quit from inside: the menu's Exit button is offered and ends the run.
    // A page is not: the browser closes it.
    engine.services().canQuit = runner.canQuit();

    // Each scene entered is reported on standard output, one JSON line each, for scripts and tests;
    // a bot run reports in a window as it does headless. (The backup of the last good save is kept
    // by the game itself at every level end.)
    const bool report = options.headless || runner.reportsToConsole() || options.autoplay;
    engine.sceneLoaded.add(
        engine::Callback<const std::string&>::lambda([&engine, report](const std::string& name) {
            engine::log().info("entered the scene '{}'", name);
            if (report) {
                nlohmann::json line{{"event", "scene"}, {"name", name}, {"frame", engine.clock().frameCount}};
                std::cout << line.dump() << std::endl;
            }
        }));

    // A scene that cannot be loaded leaves the game where it was, which no player can get out of.
    engine.sceneLoadFailed.add(engine::Callback<const std::string&, const std::string&>::lambda(
        [fatal](const std::string& name, const std::string& reason) {
            fatal->show(Structure::kContentBrokenTitle,
                        "The scene '" + name + "' cannot be loaded: " + reason);
        }));
    if (options.scene == kBootScene) {
        engine::GameObject& watch = engine.createObject("BootWatch");
        engine.dontDestroyOnLoad(watch);
        auto& w = watch.addComponent<BootWatch>();
        w.fatal = fatal;
        w.bootScene = kBootScene;
    }
    return fatal;
}

/// Recording or replaying: the run is recorded where --record says, else as the data folder's
/// last run, which is kept beside the exception log when the run ends with an error; a replay
/// feeds the recorded input and steps before each frame, and nothing else gives input.
class Recording {
public:
    Recording(engine::Engine& engine, const RunSetup& setup) : engine_(engine), setup_(setup) {}
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    /// Starts the recording and the replay's feed. An exit code when --record cannot be written.
    std::optional<int> start() {
        const AppOptions& options = setup_.options;
        using Structure::CoreLayer::Helpers::DailyRoad;
        ReplayHeader header{*options.seed,          options.scene,  options.ads,   options.autoplay,
                            options.autoplayDodges, options.levels, options.daily, DailyRoad::Today(),
                            options.width,          options.height, std::nullopt};
        // The save the run begins on, so that its replay begins on the same.
        try {
            header.start = readSaveState(Structure::DataFiles::DatabaseFile());
        } catch (const RunStartError& e) {
            engine::log().warn("the recording says this run began on a new game: {}", e.what());
        }
        const std::string lastRun = engine::Application::persistentDataPath() + "/" + kLastRunReplay;
        try {
            recorder_ =
                std::make_unique<ReplayWriter>(options.record.empty() ? lastRun : options.record, header);
        } catch (const ReplayError& e) {
            if (!options.record.empty()) {
                std::cerr << "roadblitz: --record: " << e.what() << "\n";
                return 2;
            }
            engine::log().warn("this run is not recorded: {}", e.what());
        }
        if (recorder_) {
            engine_.inputTaken = [this](long long frame, const engine::InputEvent& e) {
                recorder_->input(frame, e);
            };
            engine_.frameBegun = [this](long long frame, double seconds) {
                recorder_->frameStep(frame, seconds);
            };
        }
        if (!options.record.empty() || setup_.replay)
            std::cerr << "roadblitz: seed " << *options.seed << (setup_.replay ? " (from the replay)" : "")
                      << "\n";
        return std::nullopt;
    }

    /// The replay's step of each frame, after queueing its recorded input; empty without a replay.
    [[nodiscard]] std::function<double(long long)> replayStep() const {
        if (!setup_.replay) return {};
        // Pointer positions are taken on the recorded screen; a window of another size (a display
        // that scales) gets them at the same place of its own screen.
        const Replay& replay = *setup_.replay;
        const glm::vec2 recorded{float(replay.header().width), float(replay.header().height)};
        engine::Engine& engine = engine_;
        return [&engine, &replay, recorded](long long) {
            const long long next = engine.clock().frameCount + 1;
            const glm::vec2 scale = glm::vec2(engine.ui().screenSize()) / recorded;
            for (engine::InputEvent e : replay.inputOf(next)) {
                if (e.kind == engine::InputKind::PointerDown || e.kind == engine::InputKind::PointerMove ||
                    e.kind == engine::InputKind::PointerUp)
                    e.position *= scale;
                engine.queueInput(e);
            }
            return replay.stepOf(next);
        };
    }

    /// Ends the recording with the run's outcome; a run that ends with an error keeps its replay
    /// beside the exception log. Returns `code`.
    int finish(int code) {
        if (!recorder_) return code;
        engine_.inputTaken = nullptr;
        engine_.frameBegun = nullptr;
        std::optional<SaveState> outcome;
        try {
            outcome = readSaveState(Structure::DataFiles::DatabaseFile());
        } catch (const RunStartError& e) {
            engine::log().warn("the recording keeps no outcome: {}", e.what());
        }
        const std::string file = recorder_->file();
        try {
            recorder_->finish(engine_.clock().frameCount, outcome);
        } catch (const ReplayError& e) {
            std::cerr << "roadblitz: this run is not recorded: " << e.what() << "\n";
            recorder_.reset();
            return code;
        }
        recorder_.reset();
        if (code != 0) {
            const std::string kept = engine::Application::persistentDataPath() + "/" + kErrorReplay;
            if (copyBeside(file, kept))
                std::cerr << "roadblitz: the replay of this run is in " << kept << " (--replay plays it)\n";
        }
        return code;
    }

private:
    engine::Engine& engine_;
    const RunSetup& setup_;
    std::unique_ptr<ReplayWriter> recorder_;
};

/// Said plainly at the end of a replay: whether it ended where the recorded run did. Returns the
/// exit code, kExitReplayDiverged when it did not.
int checkReplay(engine::Engine& engine, const Replay& replay, int exitCode) {
    const long long ran = engine.clock().frameCount;
    std::optional<SaveState> reached;
    std::string unreadable;
    try {
        reached = readSaveState(Structure::DataFiles::DatabaseFile());
    } catch (const RunStartError& e) {
        unreadable = e.what();
    }
    if (ran < replay.frames()) {
        std::cerr << "roadblitz: the replay stopped after " << ran << " of its " << replay.frames()
                  << " recorded frames; its recorded outcome is not checked\n";
    } else if (!replay.outcome()) {
        std::cerr << "roadblitz: the replay has no recorded outcome to check\n";
    } else if (reached && *reached == *replay.outcome()) {
        std::cerr << "roadblitz: the replay reached the recorded outcome (" << describe(*reached) << ")\n";
    } else {
        std::cerr << "roadblitz: the replay did NOT reach the recorded outcome: the recorded run ended at "
                  << describe(*replay.outcome()) << ", this one at "
                  << (reached              ? describe(*reached)
                      : unreadable.empty() ? "a new game"
                                           : unreadable)
                  << "\n";
        if (exitCode == 0) exitCode = kExitReplayDiverged;
    }
    return exitCode;
}

/// The shared options of the runner from the command line's: a replay runs its recorded frames
/// (or the first --frames of them) at its recorded steps; a run that shows nothing runs 600
/// frames unless told, or with the bot until it is done.
platform::services::RunOptions runOptions(const RunSetup& setup, const platform::services::IRunner& runner,
                                          std::function<double(long long)> replayStep) {
    const AppOptions& options = setup.options;
    platform::services::RunOptions r;
    r.width = options.width;
    r.height = options.height;
    r.showFps = options.showFps;
    r.screenshotFile = options.screenshot;
    r.screenshotEvery = options.screenshotEvery;
    r.gles = options.gles;
    r.frames = options.frames;
    if (!runner.showsGame() && r.frames <= 0) r.frames = options.autoplay ? 0 : 600;
    if (setup.replay) {
        r.stepOf = std::move(replayStep);
        r.frames = int(options.frames > 0 ? std::min<long long>(options.frames, setup.replay->frames())
                                          : setup.replay->frames());
    }
    // A page is not quit but closed or hidden: the coins on screen are kept then.
    r.onSuspend = [] { Structure::CoreLayer::DatabaseServices::SettingsUpdateService::FlushCoinsIfLoaded(); };
    // The platform's storage failing is a failed save as a full disk is: the same record, toast
    // and bot line. (A refusal to keep the site's storage is said on the console by the page: a
    // toast of it at every start would cover the start screen.)
    r.onStorage = [](int failed, int written, const std::string& reason) {
        Structure::CoreLayer::DatabaseServices::SaveReport::Stored(failed, written, reason);
    };
    r.quickScene = kBootScene;
    // A platform's own menu (the page's): the vibration setting and a copy of the save.
    namespace Db = Structure::InfraStructureLayer::Database::SqliteDatabase;
    using Db::tables::PlayerSettingsTable;
    r.vibration = [] { return Db::PlayerSettings::Get(PlayerSettingsTable::Vibration) != 0; };
    r.setVibration = [](bool on) {
        return Db::PlayerSettings::Set(PlayerSettingsTable::Vibration, on ? 1 : 0);
    };
    r.exportSave = [](const std::string& file) {
        try {
            saves::exportSave(file);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    r.importNews = setup.importNews;
    return r;
}

/// Running: the sound device, the first scene, the bot (through the platform's virtual pad when
/// asked), the frames, and what the end of the run says. Returns the exit code.
int playRun(engine::Engine& engine, const RunSetup& setup, const platform::services::IRunner& runner,
            FatalScreen& fatal, const saves::FolderLock& lock, std::function<double(long long)> replayStep) {
    const AppOptions& options = setup.options;
    // The sound device goes in before the first scene starts its sounds.
    runner.installAudio(engine);
    if (lock.inUse()) {
        // Told like a save that cannot be opened, and nothing is loaded that could open it.
        fatal.show("The saved game is in use", lock.message());
    } else if (!engine.canLoadScene(options.scene)) {
        std::cerr << "roadblitz: cannot start the scene '" << options.scene << "': there is no scene named '"
                  << options.scene << "' in " << engine.resources().sceneFile(options.scene).string() << "\n";
        return 1;
    } else {
        try {
            engine.loadSceneNow(options.scene);
        } catch (const std::exception& e) {
            // A broken first scene is told like any other: on the fatal screen in a window, on
            // standard error and with the fatal exit code headless.
            fatal.show(Structure::kContentBrokenTitle,
                       "The scene '" + options.scene + "' cannot be loaded: " + e.what());
        }
    }

    std::unique_ptr<platform::services::IVirtualPad> pad; // outlives the bot that presses it
    if (options.autoplayPad) {
        try {
            pad = runner.openVirtualPad();
        } catch (const std::exception& e) {
            std::cerr << "roadblitz: --autoplay-pad: " << e.what() << "\n";
            return 1;
        }
    }
    std::unique_ptr<Autoplay> bot;
    AutoplayDriver* driver = nullptr;
    if (options.autoplay) {
        Autoplay::Options a;
        a.levels = std::max(1, options.levels);
        a.report = &std::cout; // in a window too: the same lines as headless
        if (pad) a.pressKey = [&pad](const std::string& key, bool down) { pad->set(key, down); };
        a.dodge = options.autoplayDodges;
        a.act = !setup.replay; // a replay gives the bot's input from the file
        bot = std::make_unique<Autoplay>(engine, a);
        engine::GameObject& o = engine.createObject("Autoplay");
        engine.dontDestroyOnLoad(o);
        driver = &o.addComponent<AutoplayDriver>();
        driver->bot = bot.get();
        // A window ends with the bot's last level, as a headless run does (a page is not quit:
        // the browser closes it).
        driver->quitWhenDone = runner.canQuit();
    }

    platform::services::RunOptions r = runOptions(setup, runner, std::move(replayStep));
    r.keepRunning = [&fatal, &engine, driver](long long) {
        return !fatal.shown() && !engine.services().quitRequested && (driver == nullptr || !driver->done);
    };
    int exitCode = runner.run(engine, r);
    if (!runner.showsGame()) exitCode = fatal.shown() ? kExitFatal : 0;
    // However the run ended, the coins on screen are the coins kept, and the save file alone
    // holds them (the exit is a resting point).
    Structure::CoreLayer::DatabaseServices::SettingsUpdateService::FlushCoinsIfLoaded();
    const bool unsaved = unsavedAtExit();
    Structure::SaveKeeping::RestingPoint();
    if (exitCode == 0 && options.headless && unsaved) exitCode = kExitUnsaved;
    if (exitCode == 0 && bot && bot->stuck()) {
        std::cerr << "roadblitz: the bot made no progress and stopped (\"stuck\")\n";
        exitCode = kExitStuck;
    }
    if (setup.replay) exitCode = checkReplay(engine, *setup.replay, exitCode);
    return exitCode;
}
} // namespace

int run(const AppOptions& given) {
    Structure::registerGameTypes(); // before any content loads
    RunSetup setup{given, std::nullopt, nullptr};
    if (auto code = prepareRun(setup)) return *code;
    const AppOptions& options = setup.options;
    // The run's own process state, so whole runs can follow each other in one process (tests). It
    // outlives the engine, whose scene objects write through it as they go; its end closes the
    // database as a process exit does, which folds the write-ahead log into the file, so the file
    // alone holds the save.
    Structure::ProcessState process;
    // The day is fixed for the whole run, so a replay plays the day that was recorded.
    using Structure::CoreLayer::Helpers::DailyRoad;
    DailyRoad::FixToday(options.dailyDate.empty() ? DailyRoad::UtcToday() : options.dailyDate);
    if (options.daily) DailyRoad::Begin();
    if (!options.exportSave.empty() || !options.importSave.empty() || options.restoreBackup)
        return runSaveCommand(options);
    // One game on one save: a second one would overwrite the first one's progress with its own.
    const saves::FolderLock lock(engine::Application::persistentDataPath());
    if (!lock.inUse()) saves::finishInterruptedWork();
    const platform::services::IRunner& runner = chooseRunner(options);
    // A file the platform left to be imported is taken before anything opens the save.
    if (!lock.inUse() && runner.takesWaitingImport())
        if (const auto waiting = saves::importWaiting(contentFolder(options)))
            setup.importNews =
                nlohmann::json{{"imported", waiting->imported}, {"message", waiting->message}}.dump();
    engine::Engine engine({contentFolder(options)});
    // A save that does not reach the file is told to the player through this engine's services.
    const Structure::PlayerServices told(process, engine.services());
    const std::shared_ptr<FatalScreen> fatal = setUpEngine(engine, process, options, runner, lock.inUse());
    Recording recording(engine, setup);
    if (auto code = recording.start()) return *code;
    return recording.finish(playRun(engine, setup, runner, *fatal, lock, recording.replayStep()));
}

int main(int argc, char** argv) {
    // Whatever escapes the run ends it with a message and an exit code, not an abort.
    try {
        AppOptions options;
        if (auto code = parseCommandLine(argc, argv, options)) return *code;
        return run(options);
    } catch (const std::exception& e) {
        std::cerr << "roadblitz: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "roadblitz: stopped by an unknown error\n";
    }
    return 1;
}

} // namespace app
