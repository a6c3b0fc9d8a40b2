#pragma once
// The contract every runner implements: the loop that feeds an engine its frames on one platform
// (no window at all, a desktop window, a browser page), and the table of the runners a build has.
//
// A build compiles exactly one runner table (headless/HeadlessRunnerTable.cpp, the desktop's
// sdl/SdlRunnerTable.cpp or the browser's web/WebRunnerTable.cpp), so the program that runs the
// game asks the table by name instead of asking the preprocessor which platform it is built for.
// A new platform adds its runner and its table; nothing above the platform changes.

#include "engine/Fwd.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform::services {

/// What a run asks of the runner that plays it; each runner takes the fields it has a use for.
struct RunOptions {
    /// The window's size in window coordinates.
    int width = 540;
    int height = 960;
    bool showFps = false;
    /// Where the last frame is written as a PNG (empty: nowhere), and with it every this many
    /// frames as FILE-<frame>.png (0: the last only).
    std::string screenshotFile;
    int screenshotEvery = 0;
    /// An OpenGL ES 3.0 context instead of desktop OpenGL 3.3 core, where there is the choice.
    bool gles = false;
    /// Frames to run, each a fixed 1/60 s step (0: until the window or page goes, or, without
    /// either, until `keepRunning` says stop).
    int frames = 0;
    /// When set, called before every frame with its number (1-based); gives that frame's step,
    /// and the platform's own input is not taken (a replay plays).
    std::function<double(long long frame)> stepOf;
    /// A runner that shows nothing calls it after every frame with its number; false stops.
    std::function<bool(long long frame)> keepRunning;
    /// Called when the player leaves the game without quitting it (a page hidden or closed): the
    /// game writes what it keeps only in memory.
    std::function<void()> onSuspend;
    /// What the platform's own storage did since the last frame, where it has one that can fail
    /// apart from the file system (the browser's): writes that failed for `reason`, writes that
    /// were stored.
    std::function<void(int failed, int written, const std::string& reason)> onStorage;
    /// A scene whose frames need not wait for the display (the boot scene: its bar fills by game
    /// time), for a runner whose frames otherwise follow the display's.
    std::string quickScene;
    /// For a platform's own settings and save menu (the page's): whether the phone buzzes (the
    /// player's setting in the save), turning it on or off (false when it could not be kept), a
    /// copy of the save written at a file ("" or why not), and what this start did with a save
    /// left to be imported ("" when there was none; see IRunner::takesWaitingImport).
    std::function<bool()> vibration;
    std::function<bool(bool on)> setVibration;
    std::function<std::string(const std::string& file)> exportSave;
    std::string importNews;
};

/// A gamepad the program presses itself (the bot does with --autoplay-pad).
class IVirtualPad {
public:
    virtual ~IVirtualPad() = default;
    /// Holds or lets go of the control that gives `key`; false for a key no pad control gives.
    virtual bool set(const std::string& key, bool down) = 0;
};

class IRunner {
public:
    virtual ~IRunner() = default;
    /// Whether the run is shown (a window, a page). A runner that shows nothing steps a fixed
    /// 1/60 s per frame without a clock and never opens a sound device.
    [[nodiscard]] virtual bool showsGame() const = 0;
    /// Whether the game ends itself (the menu's Exit button, a bot that is done). A page does not:
    /// the browser closes it.
    [[nodiscard]] virtual bool canQuit() const = 0;
    /// Whether the run's standard output is read by whoever watches it (a page's console, where
    /// the browser tests read the JSON lines of scenes and levels).
    [[nodiscard]] virtual bool reportsToConsole() const = 0;
    /// Whether the platform hands the player's save files over by leaving them in the data folder
    /// to be imported at the next start (a page, whose running game holds the save open).
    [[nodiscard]] virtual bool takesWaitingImport() const { return false; }
    /// Puts the platform's sound device in, before the first scene starts its sounds; where none
    /// opens, the engine's current backend stays.
    virtual void installAudio(engine::Engine& engine) const = 0;
    /// The platform's virtual pad, plugged in until it is destroyed; nullptr where the platform has
    /// none. Throws std::runtime_error with the platform's reason when it has one that cannot be
    /// plugged in.
    [[nodiscard]] virtual std::unique_ptr<IVirtualPad> openVirtualPad() const = 0;
    /// Runs frames until the game quits, the window or page goes, or `options` stop it. Returns a
    /// process exit code.
    virtual int run(engine::Engine& engine, const RunOptions& options) const = 0;
};

/// One row of a build's runner table.
struct RunnerEntry {
    std::string_view name;
    const IRunner& (*runner)();
};

/// The runners this build has, in order: "headless" first, then the one that shows the game (if
/// the build has one).
std::span<const RunnerEntry> runners();

/// The runner named `name` in this build's table; nullptr when the build has none of that name.
const IRunner* findRunner(std::string_view name);

/// The build's runner that shows the game: the first in the table that does; nullptr in a
/// build that has none.
const IRunner* shownRunner();

} // namespace platform::services
