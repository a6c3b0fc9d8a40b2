#pragma once
// The roadblitz executable's entry point, as a library so whole runs can be tested through it.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;
    int frames = 0;
    std::string scene = "boot";
    std::string contentDir;
    std::string dataDir;
    std::optional<unsigned long long> seed;
    std::string screenshot;
    int screenshotEvery = 0;
    int width = 540;
    int height = 960;
    bool showFps = false;
    bool gles = false;
    bool autoplay = false;
    int levels = 1;
    bool autoplayDodges = true;
    /// The bot plays through a virtual gamepad in the window (its lines go to stdout and the run
    /// ends when it is done), as a player with a pad would.
    bool autoplayPad = false;
    std::string ads = "ready";
    /// Save-file commands: each does its job on the save of the data folder and ends the run.
    std::string exportSave;
    std::string importSave;
    bool restoreBackup = false;
    /// Replays: record this run to a file, or play a recorded one.
    std::string record;
    std::string replay;
    /// The daily road: play it from the start; the UTC date taken as today (empty: the clock's).
    bool daily = false;
    std::string dailyDate;
};

/// Parses the command line; returns the exit code to use when the run should not go on
/// (--help, a bad option), or nothing.
std::optional<int> parseCommandLine(int argc, char** argv, AppOptions& out);
/// Runs the game; returns the process exit code.
int run(const AppOptions& options);
/// Both of the above.
int main(int argc, char** argv);

} // namespace app
