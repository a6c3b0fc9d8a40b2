// The daily road's day, seed and best-distance file: dates are real calendar dates, a day's seed
// never changes between builds, the best of each day is kept and read back, and a damaged file
// costs the bests it held, never the game (set aside with a log line naming it and why).
#include "EngineFixture.h"
#include "LogCapture.h"

#include "Structure/CoreLayer/Helpers/DailyRoad.h"
#include "Structure/ProcessState.h"

#include "engine/Application.h"
#include "engine/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Structure::CoreLayer::Helpers::DailyRoad;
using testing::HasSubstr;

// Reads in binary mode so that the bytes compare exactly, line ends included. A file that cannot
// be opened gives an empty string, so a caller that expects an empty file can't tell it from a
// missing one.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DailyBest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the directory exists when the engine is
    // pointed at it. The bests of one test therefore never meet those of another.
    DailyBest() { engine::Application::setPersistentDataPath(data_.path()); }
    [[nodiscard]] std::filesystem::path file() const { return data_.path() / "daily-best.json"; }

    testing_support::TempDir data_;
    Structure::ProcessState process_; // a fresh one per test: out of daily mode, following the clock
};

TEST(DailyRoadDay, OnlyRealCalendarDatesWrittenAsYearMonthDayAreDays) {
    // The three leap year rules meet here and below: 2024 divides by 4, 2000 divides by 400, while
    // 1900 divides by 100 but not by 400 and so has no 29 February.
    for (const char* day : {"2026-03-14", "2024-02-29", "2000-02-29", "1999-12-31", "2026-12-24"})
        EXPECT_TRUE(DailyRoad::IsDate(day)) << day;
    // The shape counts as much as the date: "+026-03-14" has the right length and its year would
    // pass a number parser that takes a sign, and a trailing space is refused too.
    for (const char* text : {"2026-02-29", "1900-02-29", "2026-13-01", "2026-00-10", "2026-04-31",
                             "2026-1-01", "2026/03/14", "20260314", "2026-03-14 ", "+026-03-14", ""})
        EXPECT_FALSE(DailyRoad::IsDate(text)) << text;
    EXPECT_TRUE(DailyRoad::IsDate(DailyRoad::UtcToday()));
    // A date that is not real throws here, where RecordBest below answers false for one.
    EXPECT_THROW(DailyRoad::FixToday("2026-02-30"), std::invalid_argument);
}

TEST(DailyRoadDay, ADayIsFixedForTheRunAndItsSeedIsTheSameOnEveryMachine) {
    const Structure::ProcessState process; // a fresh one: out of daily mode, following the clock
    EXPECT_EQ(DailyRoad::Today(), DailyRoad::UtcToday());
    DailyRoad::FixToday("2026-03-14");
    EXPECT_EQ(DailyRoad::Today(), "2026-03-14");
    DailyRoad::Begin();
    EXPECT_TRUE(DailyRoad::Active());
    EXPECT_EQ(DailyRoad::Day(), "2026-03-14");
    // Today() follows the fixed date, while Day() was taken by Begin(). A run that crosses
    // midnight must not have its distance counted for the next day.
    DailyRoad::FixToday("2026-03-15"); // midnight passes: the run keeps its day
    EXPECT_EQ(DailyRoad::Day(), "2026-03-14");
    DailyRoad::End();
    EXPECT_FALSE(DailyRoad::Active());
    // An empty optional takes the fixed date away and hands Today() back to the clock.
    DailyRoad::FixToday(std::nullopt);
    EXPECT_EQ(DailyRoad::Today(), DailyRoad::UtcToday());

    // Every player's road of a day comes from this number: it must not change between builds.
    EXPECT_EQ(DailyRoad::SeedOf("2026-03-14"), DailyRoad::SeedOf(std::string("2026-03-") + "14"));
    // A literal is needed here: comparing two calls would still pass if the seed formula changed
    // for both.
    EXPECT_EQ(DailyRoad::SeedOf("2026-03-14"), 14803290928677155631ULL);
    EXPECT_NE(DailyRoad::SeedOf("2026-03-14"), DailyRoad::SeedOf("2026-03-15"));
    EXPECT_NE(DailyRoad::SeedOf("2026-03-14"), DailyRoad::SeedOf("2027-03-14"));
}

TEST_F(DailyBest, EachDaysBestIsKeptReadBackAndOnlyBeatenByAFurtherOne) {
    EXPECT_FALSE(DailyRoad::BestOf("2026-03-14"));
    EXPECT_FALSE(std::filesystem::exists(file())) << "reading writes nothing";

    // The first distance of a day is a best whatever its size. From here the day goes 12345, then
    // 12000 and an equal 12345 are refused, then 20000 replaces it.
    EXPECT_TRUE(DailyRoad::RecordBest("2026-03-14", 12345));
    EXPECT_EQ(DailyRoad::BestOf("2026-03-14"), 12345);
    EXPECT_FALSE(DailyRoad::RecordBest("2026-03-14", 12000)) << "a shorter run keeps the best";
    EXPECT_FALSE(DailyRoad::RecordBest("2026-03-14", 12345));
    EXPECT_TRUE(DailyRoad::RecordBest("2026-03-15", 800));
    EXPECT_TRUE(DailyRoad::RecordBest("2026-03-14", 20000));
    EXPECT_EQ(DailyRoad::BestOf("2026-03-14"), 20000);
    EXPECT_EQ(DailyRoad::BestOf("2026-03-15"), 800);
    EXPECT_FALSE(DailyRoad::BestOf("2026-03-16"));
    EXPECT_FALSE(DailyRoad::RecordBest("not a day", 5));
    // Zero is the lowest distance that could count; a negative one is refused even though the day
    // has no best yet.
    EXPECT_FALSE(DailyRoad::RecordBest("2026-03-16", -1));

    // The whole text is compared, so key order, spacing and the final newline are pinned as well.
    // The refused "not a day" and 2026-03-16 must have left no entry.
    EXPECT_EQ(readAll(file()),
              "{\"days\":{\"2026-03-14\":20000,\"2026-03-15\":800},\"format\":\"roadblitz-daily-best\","
              "\"version\":1}\n");
    EXPECT_FALSE(std::filesystem::exists(data_.path() / "daily-best.json.part"));
}

TEST_F(DailyBest, ADamagedFileIsSetAsideWithALogLineAndTheBestsStartAfresh) {
    struct Case {
        const char* name;
        const char* content;
        // A piece of text that the log line must contain, enough to tell which check refused the
        // content.
        const char* reason;
    };
    // The cases go from text that does not parse, through a wrong header, to a single bad entry.
    // One bad entry condemns the whole file. The last distance, 9999999999, is beyond a 32-bit
    // int, whose largest value is 2147483647.
    const Case cases[] = {
        {"cut", "{\"format\":\"roadblitz-daily-best\",\"version\":1,\"days\":{\"2026-03-14\":12", "not JSON"},
        {"binary", "\x01\x02\xff\xfe", "not JSON"},
        {"empty", "", "not JSON"},
        {"an array", "[1,2]", "not a JSON object"},
        {"another file", "{\"format\":\"something else\",\"version\":1,\"days\":{}}", "format"},
        {"another version", "{\"format\":\"roadblitz-daily-best\",\"version\":2,\"days\":{}}", "version 1"},
        {"no days", "{\"format\":\"roadblitz-daily-best\",\"version\":1}", "\"days\""},
        {"not a day", "{\"format\":\"roadblitz-daily-best\",\"version\":1,\"days\":{\"tomorrow\":5}}",
         "\"tomorrow\" is not a date"},
        {"negative", "{\"format\":\"roadblitz-daily-best\",\"version\":1,\"days\":{\"2026-03-14\":-5}}",
         "best of 2026-03-14"},
        {"a fraction", "{\"format\":\"roadblitz-daily-best\",\"version\":1,\"days\":{\"2026-03-14\":5.5}}",
         "best of 2026-03-14"},
        {"too far",
         "{\"format\":\"roadblitz-daily-best\",\"version\":1,\"days\":{\"2026-03-14\":9999999999}}",
         "best of 2026-03-14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case set aside, so that the file found below was put there by
        // this one. Removing a file that does not exist is no error.
        std::filesystem::remove(data_.path() / "daily-best.json.damaged");
        data_.write("daily-best.json", c.content);
        const game_support::LogCapture log;
        // The previous case ended with 700 recorded for this same day, so an empty answer also
        // shows that the file is read again and no earlier best is remembered.
        EXPECT_FALSE(DailyRoad::BestOf("2026-03-14"));
        EXPECT_THAT(log.text(), HasSubstr(file().string()));
        EXPECT_THAT(log.text(), HasSubstr(c.reason));
        EXPECT_THAT(log.text(), HasSubstr("daily-best.json.damaged"));
        EXPECT_EQ(readAll(data_.path() / "daily-best.json.damaged"), c.content) << "kept as it was";
        // The damaged file is moved, not copied, which leaves its name free for the next write.
        EXPECT_FALSE(std::filesystem::exists(file()));
        // The next run writes a good file again.
        EXPECT_TRUE(DailyRoad::RecordBest("2026-03-14", 700));
        EXPECT_EQ(DailyRoad::BestOf("2026-03-14"), 700);
    }
}

// A pipe or an oversized file is not read (a pipe would block the start for ever): set aside too.
TEST_F(DailyBest, APipeOrAHugeFileIsSetAsideUnread) {
    // The pipe has to come first: mkfifo fails on a name that exists, and each pass ends with a
    // regular file written by RecordBest.
    for (const char* kind : {"pipe", "huge"}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove(data_.path() / "daily-best.json.damaged");
        // The std::string makes this a comparison of text; two const char pointers would compare
        // by address. The huge file is 2 << 20 bytes, or 2 MiB of spaces.
        if (std::string(kind) == "pipe")
            ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
        else
            data_.write("daily-best.json", std::string(2 << 20, ' '));
        const game_support::LogCapture log;
        EXPECT_FALSE(DailyRoad::BestOf("2026-03-14"));
        // The spaces are not JSON either, so the "more than" message shows that the size was
        // judged before the content.
        EXPECT_THAT(log.text(), HasSubstr(std::string(kind) == "pipe" ? "not a regular file" : "more than"));
        // Only its existence is checked, because opening the set-aside pipe to read it would block
        // with no writer.
        EXPECT_TRUE(std::filesystem::exists(data_.path() / "daily-best.json.damaged"));
        EXPECT_TRUE(DailyRoad::RecordBest("2026-03-14", 700));
        EXPECT_EQ(DailyRoad::BestOf("2026-03-14"), 700);
    }
}

TEST_F(DailyBest, AFileThatCannotBeWrittenIsLoggedAndTheOldBestStays) {
    ASSERT_TRUE(DailyRoad::RecordBest("2026-03-14", 500));
    // The part file the write goes through cannot be made.
    std::filesystem::create_directories(data_.path() / "daily-best.json.part" / "in the way");
    // The directory in the part file's place has a child, so it can't be opened for writing, nor
    // cleared by a plain remove.
    const game_support::LogCapture log;
    // 900 beats 500, so the refusal can only come from the failed write and not from the
    // comparison of distances.
    EXPECT_FALSE(DailyRoad::RecordBest("2026-03-14", 900));
    EXPECT_THAT(log.text(), HasSubstr("could not be written"));
    EXPECT_THAT(log.text(), HasSubstr(file().string()));
    EXPECT_EQ(DailyRoad::BestOf("2026-03-14"), 500);
}

} // namespace
