// The bot in a window without a pad: it prints the lines a headless run prints (the scenes and one
// line per level) and the run ends with its last level, not when --frames runs out.

#include "App.h"
#include "DesktopFixture.h"
#include "EngineFixture.h"
#include "GameRun.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace platform_tests {
namespace {

long long recordedFrames(const std::string& file) {
    std::ifstream in(file);
    long long frames = -1;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.contains("end")) frames = j["end"].get<long long>();
    }
    return frames;
}

TEST(WindowBot, PrintsItsLinesAndEndsWithItsLastLevel) {
    ROADBLITZ_REQUIRE_DISPLAY();
    testing_support::TempDir data;
    const std::string recording = (data.path() / "bot.replay").string();
    app::AppOptions o;
    o.autoplay = true;
    o.levels = 1;
    o.seed = 7;
    constexpr int kBound = 30000;
    o.frames = kBound; // fixed steps as fast as the window draws, and a bound
    o.width = 180;
    o.height = 320;
    o.dataDir = data.path().string();
    o.record = recording;

    const testing_support::GameRun run = testing_support::runGame(o);
    ASSERT_EQ(run.code, 0) << run.err;
    const auto levels = testing_support::levelLines(run.out);
    ASSERT_EQ(levels.size(), 1u) << run.out;
    EXPECT_THAT(levels.front()["result"].get<std::string>(), ::testing::AnyOf("won", "restarted"));
    EXPECT_THAT(run.out, ::testing::HasSubstr(R"("name":"boot")"));
    EXPECT_THAT(run.out, ::testing::HasSubstr(R"("name":"level_1")"));
    const long long frames = recordedFrames(recording);
    EXPECT_GT(frames, levels.front()["frames"].get<long long>());
    EXPECT_LT(frames, kBound) << "the window stayed open after the bot was done";
}

} // namespace
} // namespace platform_tests
