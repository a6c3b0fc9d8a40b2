// Whole runs through the same entry point the game uses: headless, the bot at the controls.
#include "App.h"
#include "Autoplay.h"
#include "EngineFixture.h"
#include "GameRun.h"

#include "engine/Widgets.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

/// Runs the game with the given options and returns what it printed on standard output.
std::string runGame(const app::AppOptions& options, int& exitCode) {
    const testing_support::GameRun run = testing_support::runGame(options);
    exitCode = run.code;
    return run.out;
}

std::vector<nlohmann::json> jsonLines(const std::string& text, const char* key) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.contains(key)) lines.push_back(j);
    }
    return lines;
}

TEST(WholeRun, BootHandsOverToTheLevelScene) {
    testing_support::TempDir data;
    app::AppOptions o;
    o.headless = true;
    o.frames = 200;
    o.dataDir = data.path().string();
    int code = -1;
    const auto scenes = jsonLines(runGame(o, code), "event");
    EXPECT_EQ(code, 0);
    ASSERT_GE(scenes.size(), 2U);
    EXPECT_EQ(scenes[0]["name"], "boot");
    EXPECT_EQ(scenes[1]["name"], "level_1");
    EXPECT_TRUE(std::filesystem::exists(data.path() / "sqliteDatabase.db"));
}

TEST(WholeRun, TheBotPlaysLevelsAndTheProgressIsStored) {
    testing_support::TempDir data;
    app::AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.levels = 2;
    o.seed = 7;
    o.dataDir = data.path().string();
    int code = -1;
    const std::string out = runGame(o, code);
    EXPECT_EQ(code, 0) << out;
    const auto levels = jsonLines(out, "result");
    ASSERT_EQ(levels.size(), 2U) << out;
    int won = 0;
    for (const auto& l : levels) {
        if (l["result"] == "won") ++won;
        EXPECT_GT(l["frames"].get<long long>(), 0);
        EXPECT_TRUE(l.contains("coinsBefore") && l.contains("coinsAfter") && l.contains("revives"));
    }
    // The stored level is one above the number of levels won.
    SQLite::Database db((data.path() / "sqliteDatabase.db").string());
    const int storedLevel = db.execAndGet("SELECT Level FROM gameType WHERE Id = 1").getInt();
    EXPECT_EQ(storedLevel, 1 + won);
    // Coins reach the file lazily, in steps of more than 20.
    const int storedCoins = db.execAndGet("SELECT CoinsCounter FROM settings WHERE Id = 1").getInt();
    const int shownCoins = levels.back()["coinsAfter"].get<int>();
    EXPECT_LE(std::abs(storedCoins - shownCoins), 20) << out;
    // The level scene entered after the first level kept a backup of the good save as it was then.
    const std::filesystem::path backup = data.path() / "sqliteDatabase.backup.db";
    ASSERT_TRUE(std::filesystem::exists(backup));
    SQLite::Database kept(backup.string());
    const int keptLevel = kept.execAndGet("SELECT Level FROM gameType WHERE Id = 1").getInt();
    EXPECT_GE(keptLevel, 1);
    EXPECT_LE(keptLevel, storedLevel);
}

} // namespace

namespace {

TEST(WholeRun, ABotThatNeverSteersDiesRevivesAndFinallyRestarts) {
    testing_support::TempDir data;
    app::AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.autoplayDodges = false;
    o.levels = 1;
    o.seed = 11;
    o.dataDir = data.path().string();
    int code = -1;
    const std::string out = runGame(o, code);
    EXPECT_EQ(code, 0) << out;
    const auto levels = jsonLines(out, "result");
    ASSERT_EQ(levels.size(), 1U) << out;
    const auto& l = levels.front();
    EXPECT_GE(l["deaths"].get<int>(), 1) << out;
    const auto& revives = l["revives"];
    EXPECT_GE(revives["free"].get<int>() + revives["ad"].get<int>() + revives["coins"].get<int>(), 1) << out;
    // Without coins for a third revive the run ends in a restart, unless it made it to the finish.
    EXPECT_TRUE(l["result"] == "restarted" || l["result"] == "won") << out;
    SQLite::Database db((data.path() / "sqliteDatabase.db").string());
    EXPECT_EQ(db.execAndGet("SELECT Level FROM gameType WHERE Id = 1").getInt(),
              l["result"] == "won" ? 2 : 1);
}

} // namespace

namespace {

// The bot done with its last level still presses Restart on the wreck: in a window, which stays
// open after the bot is done, the game would otherwise wait on the wreck for ever.
class BotOnTheWreck : public testing_support::EngineFixture {};

TEST_F(BotOnTheWreck, PressesRestartAlsoAfterItsLastLevel) {
    engine().loadSceneText(R"({ "objects": [ { "name": "Gui", "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "RestartBtn", "components": [ { "type": "Button", "size": [400, 200] } ] } ] } ] })");
    auto* restart = engine().find("RestartBtn")->getComponent<engine::Button>();
    int clicks = 0;
    restart->onClick += engine::Action::lambda([&] { ++clicks; });
    app::Autoplay::Options options;
    options.levels = 1;
    options.dodge = false;
    app::Autoplay bot(engine(), options);
    bool playing = true;
    for (int i = 0; i < 30 && playing; ++i) {
        frames(1);
        playing = bot.afterFrame();
    }
    EXPECT_FALSE(playing);
    ASSERT_EQ(bot.levelsDone(), 1);
    EXPECT_NE(bot.summaries().front().find("\"restarted\""), std::string::npos);
    frames(1);
    EXPECT_EQ(clicks, 1);
}

// The wreck panel stays up a while after Restart is pressed (the level reloads behind it): the
// attempt is reported once, and a bot with more levels to play does not count it twice.
TEST_F(BotOnTheWreck, ReportsARestartedAttemptOnceWhileThePanelLingers) {
    engine().loadSceneText(R"({ "objects": [ { "name": "Gui", "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "RestartBtn", "components": [ { "type": "Button", "size": [400, 200] } ] } ] } ] })");
    engine::GameObject* panel = engine().find("RestartBtn");
    int clicks = 0;
    int clickedAt = -1;
    int frame = 0;
    panel->getComponent<engine::Button>()->onClick += engine::Action::lambda([&] {
        ++clicks;
        clickedAt = frame;
    });
    app::Autoplay::Options options;
    options.levels = 3;
    options.dodge = false;
    app::Autoplay bot(engine(), options);
    for (; frame < 120; ++frame) {
        if (clickedAt >= 0 && frame == clickedAt + 40) panel->setActive(false);
        frames(1);
        bot.afterFrame();
    }
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(bot.levelsDone(), 1) << bot.summaries().back();
    EXPECT_NE(bot.summaries().front().find("\"deaths\":1"), std::string::npos) << bot.summaries().front();
}

} // namespace
