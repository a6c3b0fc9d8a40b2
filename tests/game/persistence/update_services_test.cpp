// The settings service's lazy coin writes and the game type service's level, against the database.
#include "DatabaseFixture.h"

#include "Structure/CoreLayer/DatabaseServices/GameTypeUpdateService.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/PlayerRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/SettingsRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/GameTypeRepositorySqlite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace game_support;
using namespace Structure::CoreLayer::Entities;
using Structure::CoreLayer::DatabaseServices::GameTypeUpdateService;
using Structure::CoreLayer::DatabaseServices::SettingsUpdateService;
using Structure::InfraStructureLayer::Database::RealmDatabase::PlayerRepositorySqlite;
using Structure::InfraStructureLayer::Database::RealmDatabase::SettingsRepositorySqlite;
using Structure::InfraStructureLayer::Database::SqliteDatabase::GameTypeRepositorySqlite;
using testing::HasSubstr;

// Checks two services that keep a value in memory and write it to SQLite, comparing what the
// service reports with what the row holds. For coins the two may differ on purpose: small changes
// stay in memory, and a larger rise is stored 20 ahead. The level is written at once, on a game
// type read afresh, so changes stored by others in the meantime survive. Both fixtures put their
// rows in place before a service is first asked for, because a service loads its state from the
// database.
class SettingsService : public DatabaseFixture {
protected:
    SettingsService() {
        SqliteDataContext::createDataBase();
        // The entity takes coins before diamonds, so this is 100 coins and 7 diamonds. The SQL
        // builders for the same row take them the other way round.
        SettingsRepositorySqlite().Add(std::make_shared<SettingsEntity>(1, 1, false, 100, 7, 1));
    }
    // Reads the row directly, past the service, so a count held only in memory does not show here.
    [[nodiscard]] int StoredCoins() const {
        return std::stoi(Row("select coinsCounter from settings where id = 1"));
    }
};

TEST_F(SettingsService, CoinsFollowTheWorkedExampleValueForValue) {
    SettingsUpdateService& service = SettingsUpdateService::GetInstance();
    EXPECT_EQ(&SettingsUpdateService::GetInstance(), &service);
    struct Step {
        int change; // positive: increase, negative: decrease
        int inMemory;
        int stored;
    };
    // Starting from 100, a gain of 15 gives 115, which is not above 100 + 20, so nothing is
    // written. Ten more gives 125, above 120, and 125 + 20 = 145 is stored. Spending 30 gives 95,
    // stored exactly, without the 20 ahead. Spending 10 more gives 85, close enough to 95 to stay
    // in memory.
    for (const Step& step : {Step{15, 115, 100}, Step{10, 125, 145}, Step{-30, 95, 95}, Step{-10, 85, 95}}) {
        if (step.change > 0)
            service.IncreaseCoins(step.change);
        else
            service.DecreaseCoins(-step.change);
        EXPECT_EQ(service.GetCoinsCounter(), step.inMemory) << "after " << step.change;
        EXPECT_EQ(StoredCoins(), step.stored) << "after " << step.change;
    }
    // The rest of the row goes along unchanged.
    EXPECT_EQ(Row("select audioVolume, diamondCounter, adsRemoved, gameTypeId from settings"), "1|7|0|1");
}

TEST_F(SettingsService, VolumeAndAdsAreWrittenAtOnceWithTheExactCoins) {
    SettingsUpdateService& service = SettingsUpdateService::GetInstance();
    service.IncreaseCoins(15); // 115 in memory, 100 stored, cache 100
    // Writes the whole row, so the 15 coins held back so far reach the database as well.
    service.SetAudioVolume(0);
    EXPECT_EQ(StoredCoins(), 115);
    EXPECT_FLOAT_EQ(service.GetAudioVolume(), 0);
    EXPECT_EQ(Row("select audioVolume from settings"), "0");
    // The cache still holds 100: five more coins (120) are not above 100 + 20, so nothing is written.
    service.IncreaseCoins(5);
    EXPECT_EQ(StoredCoins(), 115);
    service.IncreaseCoins(1); // 121 > 120: stored 20 ahead
    EXPECT_EQ(StoredCoins(), 141);

    EXPECT_FALSE(service.IsAdsRemoved());
    // Also stores the exact count, which brings the row back from 141 to 121.
    service.RemoveAds();
    EXPECT_TRUE(service.IsAdsRemoved());
    EXPECT_EQ(Row("select adsRemoved, coinsCounter from settings"), "1|121");
}

TEST_F(SettingsService, ANewProcessStartsFromTheStoredCount) {
    SettingsUpdateService::GetInstance().IncreaseCoins(21); // 121 in memory, 141 stored
    SettingsUpdateService::GetInstance().IncreaseCoins(3);  // lost with the process
    // Pointing at the same directory again stands in for a new process. The true count was 124 but
    // the row says 141, so the next start begins with 17 coins more. The instance is fetched anew
    // afterwards, since a reference taken earlier belongs to the old process.
    PointAt(data_.path());
    EXPECT_EQ(SettingsUpdateService::GetInstance().GetCoinsCounter(), 141);
}

TEST_F(SettingsService, CoinSumsSaturateInsteadOfOverflowing) {
    SettingsUpdateService& service = SettingsUpdateService::GetInstance();
    // 100 + INT_MAX does not fit in an int and is held at INT_MAX; the 20 added for the stored
    // value must be held there too.
    service.IncreaseCoins(INT_MAX);
    EXPECT_EQ(service.GetCoinsCounter(), INT_MAX);
    EXPECT_EQ(StoredCoins(), INT_MAX);
    // The three steps lead from INT_MAX to 0, then to -2147483647, and the last would pass INT_MIN
    // and is held there. The count may go below zero.
    service.DecreaseCoins(INT_MAX);
    service.DecreaseCoins(INT_MAX);
    service.DecreaseCoins(INT_MAX);
    EXPECT_EQ(service.GetCoinsCounter(), INT_MIN);
}

// Uses the plain fixture, because SettingsService would already have added row 1. After the
// failure the same call must succeed once the row exists, so a failed attempt may not leave a
// broken instance behind.
TEST_F(DatabaseFixture, TheSettingsServiceFailsWhileRowOneIsMissing) {
    SqliteDataContext::createDataBase();
    try {
        (void)SettingsUpdateService::GetInstance();
        ADD_FAILURE() << "expected an error";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("settings row 1"));
    }
    SettingsRepositorySqlite().Add(std::make_shared<SettingsEntity>(1, 1, false, 42, 0, 1));
    EXPECT_EQ(SettingsUpdateService::GetInstance().GetCoinsCounter(), 42);
}

class GameTypeService : public DatabaseFixture {
protected:
    // Stores a game type at level 2 with two cars, of which only car 1 is bought. Adding the game
    // type stores its cars too, which the level test relies on when it reads car 2 back.
    GameTypeService() {
        SqliteDataContext::createDataBase();
        auto gameType = std::make_shared<GameTypeEntity>();
        gameType->Id = 1;
        gameType->Level = 2;
        for (int id : {1, 2}) {
            auto car = std::make_shared<PlayerEntity>();
            car->Id = id;
            car->IsBought = id == 1;
            car->MainGun->Id = 10 + id;
            // The list gets its own copy of the chosen gun with the same id, 11 for car 1 and 12
            // for car 2, so the two entries are separate objects.
            car->GunsList.push_back(std::make_shared<GunEntity>(*car->MainGun));
            gameType->Players.push_back(car);
        }
        gameType->MainPlayer = gameType->Players[0];
        GameTypeRepositorySqlite().Add(gameType);
    }
};

TEST_F(GameTypeService, OneServicePerId) {
    GameTypeUpdateService& first = GameTypeUpdateService::GetInstance(1);
    EXPECT_EQ(&GameTypeUpdateService::GetInstance(1), &first);
    GameTypeUpdateService& other = GameTypeUpdateService::GetInstance(2);
    EXPECT_NE(&other, &first);
    EXPECT_EQ(first.GetLevel(), 2);
    // Id 2 has no row: the service exists but holds no game type.
    EXPECT_THROW((void)other.GetLevel(), std::runtime_error);
    EXPECT_THROW(other.UpdateLevel(3), std::runtime_error);
}

TEST_F(GameTypeService, UpdateLevelStoresTheLevelOnAFreshRead) {
    // Fetched before car 2 is bought, so whatever the service loaded at that point still has the
    // car as not bought. In the other order the test would prove nothing.
    GameTypeUpdateService& service = GameTypeUpdateService::GetInstance(1);
    // The shop buys car 2 meanwhile; the level write must not undo it.
    PlayerRepositorySqlite cars;
    auto car2 = cars.GetById(2);
    car2->IsBought = true;
    cars.Update(car2);

    service.UpdateLevel(5);
    EXPECT_EQ(service.GetLevel(), 5);
    EXPECT_EQ(GameTypeRepositorySqlite().GetById(1)->Level, 5);
    EXPECT_TRUE(cars.GetById(2)->IsBought);

    // GetLevel does not read the database again.
    Exec("update gameType set level = 9");
    EXPECT_EQ(service.GetLevel(), 5);
}

} // namespace
