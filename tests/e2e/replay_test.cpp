// Replays: a recorded run played again reaches the same result, and a file that is not a whole
// replay of this version is refused with a message naming it.
#include "App.h"
#include "EngineFixture.h"
#include "GameRun.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

using testing_support::GameRun;
using testing_support::runGame;

using testing_support::levelLines;

// Binary mode keeps the bytes as they are on disk, so an edited copy differs from the recording
// only where the test changed it. A file that cannot be opened gives an empty string, which fails
// the HasSubstr checks instead of throwing.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The file's checksum made right again after an edit (FNV-1a over the lines before the end
/// line, newline included), as someone forging a replay would do.
std::string resigned(const std::string& text) {
    std::istringstream in(text);
    std::uint64_t h = 1469598103934665603ULL;
    std::string out;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.contains("end")) {
            j["check"] = fmt::format("{:016x}", h);
            out += j.dump() + "\n";
            break;
        }
        for (unsigned char c : line + "\n") {
            h ^= c;
            h *= 1099511628211ULL;
        }
        out += line + "\n";
    }
    return out;
}

/// `text` with its first line's JSON changed by `edit`, checksum made right.
template <class Edit>
std::string withHeader(const std::string& text, Edit edit) {
    const std::size_t eol = text.find('\n');
    nlohmann::json header = nlohmann::json::parse(text.substr(0, eol));
    edit(header);
    return resigned(header.dump() + text.substr(eol));
}

/// A save in `folder` at `level` with `coins`: a short run makes it, then it is set as a player's
/// progress would have it.
void makeSaveAt(const std::filesystem::path& folder, int level, int coins) {
    app::AppOptions o;
    o.headless = true;
    o.frames = 120;
    o.seed = 1;
    o.dataDir = folder.string();
    ASSERT_EQ(runGame(o).code, 0);
    SQLite::Database db((folder / "sqliteDatabase.db").string(), SQLite::OPEN_READWRITE);
    db.exec(fmt::format("UPDATE gameType SET level = {}", level));
    db.exec(fmt::format("UPDATE settings SET coinsCounter = {}", coins));
}

long long storedLevel(const std::filesystem::path& folder) {
    SQLite::Database db((folder / "sqliteDatabase.db").string());
    return db.execAndGet("SELECT level FROM gameType WHERE id = 1").getInt64();
}

TEST(Replay, ARecordedBotRunPlayedAgainGivesTheSameLines) {
    testing_support::TempDir recorded, replayed;
    const std::string file = (recorded.path() / "run.replay").string();
    app::AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.autoplayDodges = false; // it meets the barriers: deaths, revives, a restart
    o.levels = 1;
    o.seed = 21;
    o.dataDir = recorded.path().string();
    o.record = file;
    const GameRun first = runGame(o);
    ASSERT_EQ(first.code, 0) << first.err;
    const auto expected = levelLines(first.out);
    ASSERT_EQ(expected.size(), 1U) << first.out;

    app::AppOptions again;
    again.headless = true;
    again.dataDir = replayed.path().string(); // a fresh save, as the recorded run had
    again.replay = file;
    const GameRun second = runGame(again);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_THAT(second.err, HasSubstr("seed 21"));
    EXPECT_EQ(levelLines(second.out), expected) << second.out;
    EXPECT_THAT(second.err, HasSubstr("reached the recorded outcome"));
}

// A run recorded on a save at level 4 replays from level 4, on a temporary save: the player's
// save it is given (here at level 2) is neither played nor changed.
TEST(Replay, PlaysOnATemporaryCopyOfTheSaveTheRunBeganOn) {
    testing_support::TempDir recorded, player;
    makeSaveAt(recorded.path(), 4, 2600);
    makeSaveAt(player.path(), 2, 1280);
    const std::string file = (recorded.path() / "run.replay").string();
    app::AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.levels = 1;
    o.seed = 5;
    o.dataDir = recorded.path().string();
    o.record = file;
    const GameRun first = runGame(o);
    ASSERT_EQ(first.code, 0) << first.err;
    const auto expected = levelLines(first.out);
    ASSERT_EQ(expected.size(), 1U) << first.out;
    ASSERT_EQ(expected.front()["level"], 4) << first.out;

    const std::string before = readAll(player.path() / "sqliteDatabase.db");
    app::AppOptions again;
    again.headless = true;
    again.dataDir = player.path().string();
    again.replay = file;
    const GameRun second = runGame(again);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(levelLines(second.out), expected) << second.out;
    EXPECT_THAT(second.err, HasSubstr("from level 4, 2600 coins"));
    EXPECT_THAT(second.err, HasSubstr("reached the recorded outcome"));
    EXPECT_EQ(readAll(player.path() / "sqliteDatabase.db"), before)
        << "the replay wrote into the player's save";
    EXPECT_EQ(storedLevel(player.path()), 2);
}

// A run recorded headless at 1080x1920 taps where that screen has its buttons, and its replay,
// started at the default size, plays on the recorded one and ends where the run did. A replay
// whose recorded outcome is not reached says so and fails.
TEST(Replay, KeepsTheScreenItWasRecordedOnAndTellsAnOutcomeNotReached) {
    testing_support::TempDir recorded, replayed;
    const std::string file = (recorded.path() / "big.replay").string();
    app::AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.autoplayDodges = false;
    o.levels = 1;
    o.seed = 9;
    o.width = 1080;
    o.height = 1920;
    o.dataDir = recorded.path().string();
    o.record = file;
    const GameRun first = runGame(o);
    ASSERT_EQ(first.code, 0) << first.err;
    const std::string text = readAll(file);
    EXPECT_THAT(text, HasSubstr("\"screen\":[1080,1920]"));
    float furthest = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.contains("in"))
            for (const auto& e : j["in"])
                if (e.at(0) == "down") furthest = std::max(furthest, e.at(2).get<float>());
    }
    EXPECT_GT(furthest, 960) << "no tap below the middle of a 1920 pixel screen: --size was not used";

    app::AppOptions again;
    again.headless = true;
    again.dataDir = replayed.path().string();
    again.replay = file;
    const GameRun second = runGame(again);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(levelLines(second.out), levelLines(first.out)) << second.out;

    // The same file, its outcome changed (and its checksum made right): played, told, failed.
    std::string forged = text;
    const std::size_t at = forged.find("{\"outcome\":");
    ASSERT_NE(at, std::string::npos);
    const std::size_t eol = forged.find('\n', at);
    nlohmann::json outcome = nlohmann::json::parse(forged.substr(at, eol - at));
    outcome["outcome"]["level"] = outcome["outcome"]["level"].get<int>() + 3;
    forged = resigned(forged.replace(at, eol - at, outcome.dump()));
    const std::filesystem::path forgedFile = recorded.write("forged.replay", forged);
    again.replay = forgedFile.string();
    const GameRun third = runGame(again);
    EXPECT_EQ(third.code, 6) << third.err;
    EXPECT_THAT(third.err, HasSubstr("did NOT reach the recorded outcome"));

    // --frames stops it early, and says that its outcome is then not checked.
    again.replay = file;
    again.frames = 30;
    const GameRun cut = runGame(again);
    EXPECT_EQ(cut.code, 0) << cut.err;
    EXPECT_THAT(cut.err, HasSubstr("stopped after 30 of its"));
}

TEST(Replay, AFileThatIsNotAWholeReplayOfThisVersionIsRefused) {
    testing_support::TempDir data;
    const std::filesystem::path good = data.path() / "good.replay";
    app::AppOptions o;
    o.headless = true;
    o.frames = 60;
    o.seed = 3;
    o.dataDir = data.path().string();
    o.record = good.string();
    ASSERT_EQ(runGame(o).code, 0);
    const std::string text = readAll(good);
    ASSERT_THAT(text, HasSubstr("\"end\":60"));

    std::string otherVersion = text;
    otherVersion.replace(otherVersion.find("\"version\":2"), 11, "\"version\":7");
    std::string firstVersion = text;
    firstVersion.replace(firstVersion.find("\"version\":2"), 11, "\"version\":1");
    const std::string outOfContent =
        withHeader(text, [](nlohmann::json& h) { h["options"]["scene"] = "../../../../etc/some"; });
    const std::string noSuchCar = withHeader(text, [](nlohmann::json& h) {
        h["start"] = {{"level", 3}, {"coins", 10}, {"car", 999}, {"gun", 1}};
    });
    const std::string hugeScreen = withHeader(text, [](nlohmann::json& h) { h["screen"] = {100000, 960}; });
    const std::string negativeCoins = withHeader(text, [](nlohmann::json& h) {
        h["start"] = {{"level", 3}, {"coins", -5}, {"car", 1}, {"gun", 1}};
    });
    std::string changed = text;
    changed.replace(changed.find("\"seed\":3"), 8, "\"seed\":4");
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    };
    for (const Case& c :
         {Case{"cut", text.substr(0, text.rfind('\n', text.size() - 2) + 1), "no end line"},
          Case{"changed", changed, "checksum"}, Case{"other version", otherVersion, "version 7"},
          Case{"not a replay", "hello\n", "not a JSON object"}, Case{"empty", "", "empty"},
          Case{"version 1", firstVersion, "did not record the screen and the save"},
          Case{"scene outside the content", outOfContent, "not a scene name"},
          Case{"car the content has not", noSuchCar, "car 999"},
          Case{"screen too big", hugeScreen, "outside 64..8192"},
          Case{"negative coins", negativeCoins, "start coins is -5"},
          Case{"too big", std::string(65 << 20, ' '), "more than a replay can be"}}) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = data.write(std::string(c.name) + ".replay", c.content);
        app::AppOptions r;
        r.headless = true;
        r.dataDir = data.path().string();
        r.replay = file.string();
        const GameRun run = runGame(r);
        EXPECT_EQ(run.code, 2);
        EXPECT_THAT(run.err, HasSubstr(file.string()));
        EXPECT_THAT(run.err, HasSubstr(c.reason));
    }
}

// Only regular files are read: a device or a pipe is refused at once instead of read for ever.
TEST(Replay, ADeviceOrAPipeIsRefusedUnread) {
    testing_support::TempDir data;
    const std::filesystem::path fifo = data.path() / "pipe.replay";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file : {std::string("/dev/zero"), fifo.string(), data.path().string()}) {
        SCOPED_TRACE(file);
        app::AppOptions r;
        r.headless = true;
        r.replay = file;
        const GameRun run = runGame(r);
        EXPECT_EQ(run.code, 2);
        EXPECT_THAT(run.err, HasSubstr("not a regular file"));
    }
}

TEST(Replay, ARunThatEndsWithAnErrorKeepsItsReplayBesideTheExceptionLog) {
    testing_support::TempDir data;
    // A save that cannot be opened ends the run with the fatal message.
    data.write("sqliteDatabase.db", std::string(4096, 'q'));
    // No record option is set, so the replay checked below is kept without being asked for.
    app::AppOptions o;
    o.headless = true;
    o.frames = 300;
    o.dataDir = data.path().string();
    const GameRun run = runGame(o);
    EXPECT_EQ(run.code, 3);
    EXPECT_THAT(run.err, HasSubstr("exception2.replay"));
    const std::string kept = readAll(data.path() / "exception2.replay");
    EXPECT_THAT(kept, HasSubstr("roadblitz-replay"));
    // An end line is what the cut replay above lacks, so the recording is finished off even when
    // the run fails.
    EXPECT_THAT(kept, HasSubstr("\"end\""));
}

} // namespace
