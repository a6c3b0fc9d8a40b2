// Broken saves: a save that cannot be played is refused with a message that says what is wrong,
// the exception log the message points to holds it, and nothing of the progress in the file is
// changed; a save the game can mend (coins below zero, a chosen car that is not bought) is mended
// and played. Values at the ends of the 32-bit range play without overflow.
#include "LevelSceneFixture.h"

#include "Structure/StartupReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iostream>
#include <iterator>

namespace controller_test {
namespace {

using Structure::CoreLayer::DatabaseServices::GameTypeUpdateService;
using Structure::CoreLayer::DatabaseServices::SettingsUpdateService;
using testing::HasSubstr;

class SavedGame : public LevelSceneFixture {
protected:
    /// A saved game of an earlier process: level 2 and 632 coins, written exactly.
    void MakeSave(int level = 2, int coins = 632) {
        Load();
        ResetProcessState();
        Exec("update gameType set level = " + std::to_string(level) + " where id = 1; update settings set " +
             "coinsCounter = " + std::to_string(coins) + " where id = 1");
    }

    /// A new process loading the level scene on the file as it is now.
    LandGameController& NextStart() {
        ResetProcessState();
        fatal_->messages.clear();
        engine_->loadSceneNow("level_1");
        return Controller();
    }

    void Exec(const std::string& sql) const {
        SQLite::Database db((data_.path() / "sqliteDatabase.db").string(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }

    /// Every table with every row, as text: what the save holds.
    [[nodiscard]] std::string Dump() const {
        SQLite::Database db((data_.path() / "sqliteDatabase.db").string(), SQLite::OPEN_READONLY);
        std::string out;
        SQLite::Statement tables(db, "select name, sql, type from sqlite_master order by name");
        while (tables.executeStep()) {
            const std::string name = tables.getColumn(0).getText("");
            out += name + ": " + tables.getColumn(1).getText("") + "\n";
            if (tables.getColumn(1).isNull() || name.rfind("sqlite_", 0) == 0 ||
                std::string(tables.getColumn(2).getText("")) != "table")
                continue;
            SQLite::Statement rows(db, "select * from \"" + name + "\" order by 1, 2");
            while (rows.executeStep()) {
                for (int i = 0; i < rows.getColumnCount(); ++i)
                    out += std::string(i ? "|" : "  ") + rows.getColumn(i).getText("");
                out += "\n";
            }
        }
        return out;
    }

    [[nodiscard]] std::string ExceptionLog() const {
        std::ifstream in(Structure::StartupReport::ExceptionLogPath());
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

struct Broken {
    const char* name;
    const char* sql;
    const char* says;
};

class BrokenSave : public SavedGame, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenSave, IsRefusedWithAClearMessageAndNothingChanged) {
    MakeSave();
    Exec(GetParam().sql);
    const std::string before = Dump();
    const std::filesystem::path log = Structure::StartupReport::ExceptionLogPath();
    std::filesystem::remove(log);

    LandGameController& game = NextStart();
    EXPECT_FALSE(game.LoadError().empty());
    ASSERT_EQ(fatal_->messages.size(), 1U);
    EXPECT_EQ(fatal_->messages[0].first, "The saved game could not be opened");
    EXPECT_THAT(fatal_->messages[0].second, HasSubstr(GetParam().says));
    EXPECT_THAT(fatal_->messages[0].second, HasSubstr("Nothing of your progress was changed"));
    EXPECT_THAT(fatal_->messages[0].second, HasSubstr(log.string())) << "the message names the log";
    EXPECT_THAT(ExceptionLog(), HasSubstr(GetParam().says)) << "and the log exists and says it too";
    Frames(3);
    EXPECT_EQ(Dump(), before) << "a start that fails writes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Saves, BrokenSave,
    ::testing::Values(
        Broken{"NoSettingsTable", "drop table settings", "no table \"settings\""},
        Broken{"NoGameTypeTable", "drop table gameType", "no table \"gameType\""},
        Broken{"NoGunTable", "drop table gun", "no table \"gun\""},
        Broken{"NoPlayerTable", "drop table player", "no table \"player\""},
        Broken{"NoLinkTable", "drop table player_has_gun", "no table \"player_has_gun\""},
        Broken{"NoGameTypeRow", "delete from gameType where id = 1", "settings row 1 but no game type 1"},
        Broken{"NoSettingsRow", "delete from settings where id = 1", "no settings row 1 but game type 1"},
        Broken{"ChosenCarsGunNotStored", "update player set mainGunId = 99 where id = 1",
               "car 1 carries gun 99, which is not stored"},
        Broken{"OtherCarsGunNotStored", "update player set mainGunId = 99 where id = 2",
               "car 2 carries gun 99, which is not stored"},
        Broken{"ChosenCarNotStored", "update gameType set mainPlayerid = 7 where id = 1",
               "names car 7 as its chosen car"},
        Broken{"LevelZero", "update gameType set level = 0 where id = 1",
               "at level 0, but levels start at 1"},
        Broken{"LevelBelowZero", "update gameType set level = -5 where id = 1",
               "at level -5, but levels start at 1"},
        Broken{"LevelNotANumber", "update gameType set level = 'ten' where id = 1", "not a 32-bit integer"},
        Broken{"LevelBeyond32Bits", "update gameType set level = 4294967296 where id = 1",
               "not a 32-bit integer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedGame, TheGunsComingBackAfterARefusedStartPlayAsBefore) {
    MakeSave();
    Exec("create table gun_away as select * from gun; drop table gun");
    NextStart();
    ASSERT_EQ(fatal_->messages.size(), 1U);
    Exec("create table gun as select * from gun_away; drop table gun_away");
    LandGameController& game = NextStart();
    EXPECT_TRUE(game.LoadError().empty()) << game.LoadError();
    EXPECT_TRUE(fatal_->messages.empty());
    EXPECT_EQ(game.Level(), 2);
    EXPECT_EQ(Coins(), 632);
}

TEST_F(SavedGame, CoinsBelowZeroCountFromNothing) {
    MakeSave(2, -40);
    LandGameController& game = NextStart();
    EXPECT_TRUE(game.LoadError().empty()) << game.LoadError();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Stored("settings", "coinsCounter"), 0.0);
}

TEST_F(SavedGame, AChosenCarThatIsNotBoughtGivesWayToTheFirstBoughtCar) {
    MakeSave();
    Exec("update player set isBought = 0 where id = 2; update gameType set mainPlayerid = 2 where id = 1");
    LandGameController& game = NextStart();
    EXPECT_TRUE(game.LoadError().empty()) << game.LoadError();
    EXPECT_EQ(Stored("gameType", "mainPlayerid"), 1.0);
    EXPECT_EQ(game.Level(), 2) << "the rest of the progress stays";
}

// The highest level there is plays: rewards and prices stop at the largest count, the level is not
// raised past what a save can hold, and what is stored reads back on the next start.
TEST_F(SavedGame, TheHighestLevelPlaysWithoutOverflow) {
    MakeSave(INT_MAX, 632);
    LandGameController& game = NextStart();
    ASSERT_TRUE(game.LoadError().empty()) << game.LoadError();
    Frames(1);
    EXPECT_EQ(game.ReviveCost(), INT_MAX);
    std::tuple<bool, int, int> finished;
    game.GameFinishedObservable().add(
        engine::Callback<bool, int, int>::lambda([&finished](bool adsRemoved, int won, int extra) {
            finished = {adsRemoved, won, extra};
        }));
    game.startBtnClickedEventHandler();
    game.Player()->PlayerISWon();
    game.Player()->PlayerIsFinish();
    EXPECT_EQ(finished, std::make_tuple(false, INT_MAX, INT_MAX));
    EXPECT_EQ(Stored("gameType", "level"), static_cast<double>(INT_MAX));
    EXPECT_EQ(Stored("settings", "coinsCounter"), static_cast<double>(INT_MAX));
    Frames(400);
    EXPECT_EQ(Coins(), INT_MAX);
    LandGameController& next = NextStart();
    EXPECT_TRUE(next.LoadError().empty()) << next.LoadError();
    EXPECT_EQ(next.Level(), INT_MAX);
}

} // namespace
} // namespace controller_test
