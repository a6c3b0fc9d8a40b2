// The daily road from the command line: whole bot runs on a day's road give the same result
// whatever the process's seed, another day gives another road, the day's best is kept beside the
// save, and a replay of a daily run plays its own day again, whatever day it is played on.
#include "App.h"
#include "EngineFixture.h"
#include "GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::GameRun;
using testing_support::runGame;

using testing_support::levelLines;

nlohmann::json bestsIn(const std::filesystem::path& folder) {
    std::ifstream in(folder / "daily-best.json");
    return nlohmann::json::parse(in, nullptr, false);
}

/// A bot run of one level on the daily road of `day` (it meets the barriers: deaths, revives).
app::AppOptions dailyBotRun(const std::filesystem::path& data, const std::string& day,
                            unsigned long long seed) {
    app::AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.autoplayDodges = false;
    o.levels = 1;
    o.seed = seed;
    o.daily = true;
    o.dailyDate = day;
    o.dataDir = data.string();
    return o;
}

TEST(DailyFromTheCommandLine, TheSameDayGivesTheSameRunWhateverTheSeedAndAnotherDayAnother) {
    testing_support::TempDir a, b, c;
    const GameRun first = runGame(dailyBotRun(a.path(), "2026-03-14", 1));
    ASSERT_EQ(first.code, 0) << first.err;
    const auto expected = levelLines(first.out);
    ASSERT_EQ(expected.size(), 1U) << first.out;

    const GameRun again = runGame(dailyBotRun(b.path(), "2026-03-14", 987654321));
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(levelLines(again.out), expected);

    const GameRun otherDay = runGame(dailyBotRun(c.path(), "2026-03-15", 1));
    ASSERT_EQ(otherDay.code, 0) << otherDay.err;
    EXPECT_NE(levelLines(otherDay.out), expected);

    // Each run kept its day's best, and only its day's.
    const nlohmann::json bests = bestsIn(a.path());
    ASSERT_TRUE(bests.is_object()) << "no readable daily-best.json";
    ASSERT_TRUE(bests["days"].contains("2026-03-14")) << bests.dump();
    EXPECT_GT(bests["days"]["2026-03-14"].get<int>(), 0);
    EXPECT_EQ(bests["days"].size(), 1U);
    EXPECT_EQ(bestsIn(b.path()), bests);
    EXPECT_TRUE(bestsIn(c.path())["days"].contains("2026-03-15"));
}

TEST(DailyFromTheCommandLine, AReplayOfADailyRunPlaysItsOwnDay) {
    testing_support::TempDir recorded, replayed;
    const std::string file = (recorded.path() / "daily.replay").string();
    app::AppOptions o = dailyBotRun(recorded.path(), "2026-03-14", 3);
    o.record = file;
    const GameRun first = runGame(o);
    ASSERT_EQ(first.code, 0) << first.err;
    const auto expected = levelLines(first.out);
    ASSERT_EQ(expected.size(), 1U) << first.out;

    // Played on another day (the clock's): the header brings back the daily road and its day.
    app::AppOptions again;
    again.headless = true;
    again.dataDir = replayed.path().string();
    again.replay = file;
    const GameRun second = runGame(again);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(levelLines(second.out), expected) << second.out;
    // It played on a temporary save: the folder it was given holds nothing of it.
    EXPECT_TRUE(std::filesystem::is_empty(replayed.path()));
}

} // namespace
