/*
 * Runs the game inside the test process with its standard output and error streams collected as
 * text, and reads result lines back from such text.
 */
#include "GameRun.h"

#include <iostream>
#include <sstream>

namespace testing_support {

GameRun runGame(const app::AppOptions& options) {
    std::ostringstream out, err;
    std::streambuf* savedOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* savedErr = std::cerr.rdbuf(err.rdbuf());
    const int code = app::run(options);
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
    return {code, out.str(), err.str()};
}

std::vector<nlohmann::json> levelLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        // Parsing without exceptions marks ordinary text as discarded, so log lines and JSON
        // without a result are passed over.
        if (j.is_discarded() || !j.contains("result")) continue;
        j.erase("wallSeconds");
        j.erase("residentKiB");
        lines.push_back(j);
    }
    return lines;
}

} // namespace testing_support
