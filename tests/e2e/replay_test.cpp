// Replays: a recorded run played again reaches the same result, and a file that is not a whole
// replay of this version is refused with a message naming it.
#include "App.h"
#include "EngineFixture.h"
#include "GameRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
    // Exactly one line is demanded because two empty lists would compare equal below, and the test
    // would pass without a level played.
    ASSERT_EQ(expected.size(), 1U) << first.out;

    app::AppOptions again;
    again.headless = true;
    again.dataDir = replayed.path().string(); // a fresh save, as the recorded run had
    // Neither a seed nor bot options are set for the second run, so the seed 21 in its message and
    // the matching level lines have to come from the file.
    again.replay = file;
    const GameRun second = runGame(again);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_THAT(second.err, HasSubstr("seed 21"));
    EXPECT_EQ(levelLines(second.out), expected) << second.out;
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
    // Both edits keep the text's length: "version":1 is 11 characters and "seed":3 is 8. If a key
    // is not found in exactly this spelling, find returns npos and replace throws.
    otherVersion.replace(otherVersion.find("\"version\":1"), 11, "\"version\":7");
    std::string changed = text;
    changed.replace(changed.find("\"seed\":3"), 8, "\"seed\":4");
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    };
    // The cut case drops the last line: searching back from size - 2 skips the final newline and
    // finds the one before it, so two lines of one letter each (size 4, search from 2) keep their
    // first 2 characters.
    for (const Case& c :
         {Case{"cut", text.substr(0, text.rfind('\n', text.size() - 2) + 1), "no end line"},
          Case{"changed", changed, "checksum"}, Case{"other version", otherVersion, "version 7"},
          Case{"not a replay", "hello\n", "not a JSON object"}, Case{"empty", "", "empty"}}) {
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
