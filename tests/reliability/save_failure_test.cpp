// Saves that do not reach the file: a full disk (writes refused as a full disk refuses them) and a
// lock held by another program. The game tells the player once, with the reason, keeps the progress
// in memory, and writes it at the next write point once the file takes writes again.
#include "FailingFiles.h"
#include "LevelSceneFixture.h"

#include "Structure/CoreLayer/DatabaseServices/SaveReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace controller_test {
namespace {

using Structure::CoreLayer::DatabaseServices::SaveReport;
using testing::ElementsAre;

// The fixture's fresh process state starts every test with no failed save counted.
class SaveFailure : public LevelSceneFixture {
protected:
    /// Level 3 with 632 coins, run to the finish line; the count-up runs to its end.
    LandGameController& FinishLevel() {
        LandGameController& game = Controller();
        game.startBtnClickedEventHandler();
        game.Player()->PlayerISWon();
        game.Player()->PlayerIsFinish();
        Frames(240);
        return game;
    }
    [[nodiscard]] std::vector<std::string> SaveToasts() const {
        std::vector<std::string> out;
        for (const auto& m : toast_->messages)
            if (m.rfind("Progress could not be saved", 0) == 0) out.push_back(m);
        return out;
    }
};

TEST_F(SaveFailure, AFullDiskIsToldOnceAndTheProgressLandsAtTheNextWritePoint) {
    reliability_test::FailingFiles disk;
    Start(3, 632);
    reliability_test::FailingFiles::Fail(true);
    FinishLevel();
    EXPECT_THAT(SaveToasts(), ElementsAre("Progress could not be saved: the disk is full"));
    EXPECT_GT(SaveReport::FailedSaves(), 0);
    EXPECT_TRUE(SaveReport::Unsaved());
    EXPECT_EQ(Controller().Level(), 4) << "the progress is kept in memory";
    EXPECT_EQ(Coins(), 632 + 1500);
    EXPECT_EQ(Stored("gameType", "level"), 3.0) << "nothing reached the file";

    reliability_test::FailingFiles::Fail(false);
    Tap("NextLevelBtn"); // loading the next level is a write point
    Frames(2);
    EXPECT_FALSE(SaveReport::Unsaved());
    EXPECT_EQ(Stored("gameType", "level"), 4.0);
    EXPECT_GE(Stored("settings", "coinsCounter"), 632.0 + 1500);
    EXPECT_EQ(SaveToasts().size(), 1U) << "told once";
}

TEST_F(SaveFailure, ALockHeldByAnotherProgramIsToldAndTheProgressLandsOnceItIsLetGo) {
    Start(3, 632);
    {
        SQLite::Database other((data_.path() / "sqliteDatabase.db").string(), SQLite::OPEN_READWRITE);
        other.exec("BEGIN IMMEDIATE");
        FinishLevel();
        EXPECT_THAT(SaveToasts(),
                    ElementsAre("Progress could not be saved: another program is using the saved game"));
        EXPECT_TRUE(SaveReport::Unsaved());
        other.exec("ROLLBACK");
    }
    EXPECT_EQ(Stored("gameType", "level"), 3.0);
    Controller().IncreaseCoinsCounter(30); // coins are a write point too
    EXPECT_FALSE(SaveReport::Unsaved());
    EXPECT_EQ(Stored("gameType", "level"), 4.0);
    EXPECT_GE(Stored("settings", "coinsCounter"), 632.0 + 1500 + 30);
}

TEST_F(SaveFailure, APurchaseThatCannotBeStoredSpendsNothing) {
    reliability_test::FailingFiles disk;
    Start(3, 5000);
    auto& settings = Structure::CoreLayer::DatabaseServices::SettingsUpdateService::GetInstance();
    reliability_test::FailingFiles::Fail(true);
    EXPECT_THROW(settings.DecreaseCoinsTogetherWith(1000, [] {}), std::runtime_error);
    EXPECT_EQ(Coins(), 5000);
}

} // namespace
} // namespace controller_test
