// A level played to its end with a gamepad in a window: the bot presses SDL's virtual pad (A to start,
// to revive and to go on, the d-pad to steer) and everything it does reaches the game the way a real
// pad's buttons do. The recording of the run shows the input the engine took: the pad's keys only,
// never a touch.

#include "App.h"
#include "DesktopFixture.h"
#include "EngineFixture.h"
#include "GameRun.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

namespace platform_tests {
namespace {

using ::testing::HasSubstr;

TEST(PadLevel, ABotWithAPadPlaysTheFirstLevelToItsEndInAWindow) {
    ROADBLITZ_REQUIRE_DISPLAY();
    testing_support::TempDir data;
    const std::string recording = (data.path() / "pad.replay").string();
    app::AppOptions o;
    o.autoplay = true;
    o.autoplayPad = true;
    o.levels = 1;
    o.seed = 7;
    o.frames = 20000; // fixed steps as fast as the window draws, and a bound
    o.width = 180;
    o.height = 320;
    o.dataDir = data.path().string();
    o.record = recording;

    // The enemies fight back, and the frame at which the window hands over a pad press shifts
    // under load, so the bot may be wrecked three times and start the level again: it has three
    // tries, each a start of the game on the same save, as a player would try again.
    nlohmann::json level = nlohmann::json::object();
    for (int attempt = 0; attempt < 3 && level.value("result", "") != "won"; ++attempt) {
        const testing_support::GameRun run = testing_support::runGame(o);
        ASSERT_EQ(run.code, 0) << run.err;
        const auto levels = testing_support::levelLines(run.out);
        ASSERT_EQ(levels.size(), 1u) << run.out;
        level = levels.back();
    }
    EXPECT_EQ(level["result"], "won") << level.dump();
    EXPECT_EQ(level["level"], 1) << level.dump();

    // What the engine took, frame by frame: the pad's keys and nothing else.
    std::set<std::string> keys;
    int pointerEvents = 0;
    std::ifstream in(recording);
    ASSERT_TRUE(in) << recording;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.contains("in")) continue;
        for (const auto& e : j["in"]) {
            const std::string kind = e.at(0);
            if (kind == "key+")
                keys.insert(e.at(1).get<std::string>());
            else if (kind == "down" || kind == "up")
                ++pointerEvents; // (the mouse merely moving over the window is no press)
        }
    }
    EXPECT_EQ(pointerEvents, 0) << "a touch in a run played by pad";
    EXPECT_TRUE(keys.count("Enter")) << "A never pressed the start button";
    EXPECT_TRUE(keys.count("Left") || keys.count("Right")) << "the d-pad never steered";
    // Whether this road wrecks the bot depends on the frame at which the window hands over each
    // pad press, which a loaded machine can shift, so a wreck is not required here: when there
    // is one, the count of touches above shows that a pad button revived it. The wreck panel's
    // pad buttons are pinned by the ReviveKeys tests.
    int revives = 0;
    for (const auto& [kind, count] : level["revives"].items())
        revives += count.get<int>();
    RecordProperty("revives", revives);
}

} // namespace
} // namespace platform_tests
