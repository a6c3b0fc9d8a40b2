// Bad command lines: each is refused before anything starts, with a message naming the option,
// and a non-zero exit.
#include "App.h"
#include "Autoplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

// The name becomes the end of the test's name, so it must be unique and made of letters and
// digits; says is a part of the expected message.
struct BadLine {
    const char* name;
    std::vector<std::string> args;
    const char* says;
};

class BadCommandLine : public ::testing::TestWithParam<BadLine> {};

// Runs the parser on one line with standard error captured, then checks the exit code and the
// message.
TEST_P(BadCommandLine, IsRefusedNamingTheOption) {
    std::vector<std::string> words{"roadblitz"};
    for (const auto& a : GetParam().args)
        words.push_back(a);
    // The pointers lead into the strings of words, so they are taken only once words is complete:
    // a later push_back could move the strings and leave them dangling.
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    std::ostringstream err;
    std::streambuf* saved = std::cerr.rdbuf(err.rdbuf());
    app::AppOptions options;
    const auto code = app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
    // Put back before the first assertion, since ASSERT_TRUE returns on failure and std::cerr
    // would be left writing to a destroyed buffer.
    std::cerr.rdbuf(saved);
    // An empty result means the line was accepted. This has to be an ASSERT because the next line
    // dereferences the code.
    ASSERT_TRUE(code.has_value()) << "accepted";
    EXPECT_EQ(*code, 2) << "a usage error exits with 2";
    EXPECT_THAT(err.str(), HasSubstr(GetParam().says));
}

// The cases cover values out of range, malformed values, missing values and options that exclude
// each other. 2026-02-30 has the right form but is no calendar day, while 14.03.2026 has the wrong
// form, so its message must show the expected one.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLine,
    ::testing::Values(BadLine{"NegativeFrames", {"--frames", "-1"}, "--frames"},
                      BadLine{"NoLevels", {"--levels", "0"}, "--levels"},
                      BadLine{"NegativeLevels", {"--levels", "-3"}, "--levels"},
                      BadLine{"SizeWithJunk", {"--size", "540x960junk"}, "--size"},
                      BadLine{"TinySize", {"--size", "10x10"}, "--size"},
                      BadLine{"ScreenshotHeadless", {"--headless", "--screenshot", "x.png"}, "--screenshot"},
                      BadLine{"ContentNowhere", {"--content", "/nowhere/at/all"}, "--content"},
                      BadLine{"EmptyDataDir", {"--data-dir", ""}, "--data-dir"},
                      BadLine{"EmptyContent", {"--content", ""}, "--content"},
                      BadLine{"NoSuchDay", {"--daily-date", "2026-02-30"}, "--daily-date"},
                      BadLine{"DayNotWrittenAsADate", {"--daily-date", "14.03.2026"}, "YYYY-MM-DD"},
                      BadLine{"UnknownOption", {"--fly"}, "--fly"},
                      BadLine{"MissingValue", {"--seed"}, "--seed"},
                      BadLine{"NotANumber", {"--frames", "many"}, "--frames"},
                      BadLine{"ReplayAndRecord", {"--replay", "a", "--record", "b"}, "--record"},
                      BadLine{"SceneOutsideTheContent", {"--scene", "../../../etc/some"}, "--scene"},
                      BadLine{"SceneByAbsolutePath", {"--scene", "/tmp/scene"}, "--scene"}),
    [](const auto& info) { return std::string(info.param.name); });

// For a good line the parser returns no exit code and fills in the options. Zero frames must pass
// here, although -1 is refused above.
TEST(CommandLine, GoodLinesAreTakenAsTheHelpSays) {
    std::vector<std::string> words{"roadblitz", "--headless", "--frames", "0",
                                   "--levels",  "2",          "--size",   "600x800"};
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    app::AppOptions options;
    EXPECT_FALSE(app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), options).has_value());
    EXPECT_EQ(options.levels, 2);
    EXPECT_EQ(options.width, 600);
    EXPECT_EQ(options.height, 800);
}

// --screenshot alone takes frame 120; with --frames 0 it runs until the window is closed, as the
// help of --frames says.
TEST(CommandLine, AScreenshotRunsTheFramesAskedFor) {
    struct Case {
        std::vector<std::string> args;
        int frames;
    };
    // The three cases tell a missing --frames (120) from an explicit 0, which must stay 0 and not
    // be taken for "not given", and from an explicit 7.
    for (const Case& c :
         {Case{{"--screenshot", "x.png"}, 120}, Case{{"--screenshot", "x.png", "--frames", "0"}, 0},
          Case{{"--screenshot", "x.png", "--frames", "7"}, 7}}) {
        std::vector<std::string> words{"roadblitz"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (auto& w : words)
            argv.push_back(w.data());
        // Fresh options for each case, so no frame count carries over from the one before.
        app::AppOptions options;
        EXPECT_FALSE(app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), options).has_value());
        EXPECT_EQ(options.frames, c.frames) << words.size();
    }
}

} // namespace

namespace {
// The bot reports the numbers it reads on screen: the sign and every digit go into its JSON line.
TEST(AutoplayReport, NumbersKeepTheirSignAndEveryDigit) {
    EXPECT_EQ(app::NumberInText("-500"), -500);
    EXPECT_EQ(app::NumberInText("2147483647"), 2147483647LL);
    // Text in front of the number is skipped.
    EXPECT_EQ(app::NumberInText("Level 12"), 12);
    // Twenty nines do not fit in 64 bits, whose signed maximum is about 9.2e18; the result stops
    // at 10^18 instead of overflowing.
    EXPECT_EQ(app::NumberInText(" 99999999999999999999"), 1'000'000'000'000'000'000LL);
    // Text without a digit gives no value, which keeps it apart from a real 0.
    EXPECT_EQ(app::NumberInText("none"), std::nullopt);
}
} // namespace
