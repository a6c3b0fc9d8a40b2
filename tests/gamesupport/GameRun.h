#pragma once
// A whole run of the game in this process, as the command line would start it, with what it
// printed on stdout and stderr kept for the test.

#include "App.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testing_support {

struct GameRun {
    int code;
    std::string out, err;
};

/// Runs the game with `options`, capturing std::cout and std::cerr while it runs.
GameRun runGame(const app::AppOptions& options);

/// The bot's per-level lines in `text`, without what differs between any two runs (wall time,
/// memory).
std::vector<nlohmann::json> levelLines(const std::string& text);

} // namespace testing_support
