// Seeding from the authored content: the first start, the merge of later starts, and bad content.
#include "SeedingFixture.h"

#include "Structure/CoreLayer/DatabaseServices/GameTypeUpdateService.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/GunRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/PlayerRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/SettingsRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/GameTypeRepositorySqlite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using namespace game_support;
using namespace persistence_test;
using Structure::CoreLayer::DatabaseServices::GameTypeUpdateService;
using Structure::InfraStructureLayer::Database::RealmDatabase::GunRepositorySqlite;
using Structure::InfraStructureLayer::Database::RealmDatabase::PlayerRepositorySqlite;
using Structure::InfraStructureLayer::Database::RealmDatabase::SettingsRepositorySqlite;
using Structure::InfraStructureLayer::Database::SqliteDatabase::GameTypeRepositorySqlite;
using testing::ElementsAre;
using testing::HasSubstr;

// Runs the seeder against an authored content tree and reads the SQLite tables back with plain
// selects. Tests of a later start seed once, change content or progress, call Restart and seed
// again; edited files are put in place before the Restart. Two rules meet in that second pass:
// authored values such as names, prices and gun lists follow the content, while progress such as
// level, coins and bought flags stays as stored. A first start that throws must leave the tables
// empty. The remaining tests seed the shipped content and a series of spoiled content trees.
class Seeding : public SeedingFixture {
protected:
    // Flattens the five tables into one list, so a single comparison covers the whole save. Rows
    // come back in a fixed order, which makes two calls comparable line by line.
    [[nodiscard]] std::vector<std::string> Everything() const {
        std::vector<std::string> all;
        for (const char* table : {"settings", "gameType", "gun", "player"})
            for (auto& row : Rows(std::string("select * from ") + table + " order by id"))
                all.push_back(row);
        // The link table has no id column, so rowid stands in and the stored order of the links
        // becomes part of the comparison. The select leaves the rowid itself out, so links deleted
        // and stored again in the same order still compare equal.
        for (auto& row : Rows("select * from player_has_gun order by rowid"))
            all.push_back(row);
        return all;
    }
};

TEST_F(Seeding, AFirstStartWritesTheAuthoredGameWithTheFirstBoughtChoices) {
    Seed();
    // Columns come in the order of the create statement: id, audioVolume, coinsCounter,
    // diamondCounter, adsRemoved, gameTypeId. The new save therefore has volume 1, 150 coins, no
    // diamonds and ads still on.
    EXPECT_THAT(Rows("select * from settings"), ElementsAre("1|1|150|0|0|1"));
    EXPECT_THAT(Rows("select * from gameType"), ElementsAre("1|1|Land Game|LandGame/pictures/landGame|1|1"));
    // The chosen gun is the first bought one in the car's list, not simply the first. Car 2 lists
    // guns 2, 3 and 4, of which only 3 is bought, so its mainGunId is 3.
    EXPECT_THAT(Rows("select id, isBought, mainGunId, gameTypeId from player order by id"),
                ElementsAre("1|1|1|1", "2|0|3|1", "3|0|5|1"));
    EXPECT_THAT(Rows("select id, name, price, isBought from gun order by id"),
                ElementsAre("1|Pea Shooter|0|1", "2|Twin Blaster|400|0", "3|Viper Fang|0|1",
                            "4|Scorcher|1200|0", "5|Bison Horn|0|1", "6|Thunder Cannon|2500|0",
                            "7|Rail Storm|5000|0"));
    // One link per car and gun, in the loader's order; gun 2 is offered by cars 1 and 2.
    EXPECT_THAT(Rows("select player_id, gun_id from player_has_gun order by rowid"),
                ElementsAre("1|1", "1|2", "2|2", "2|3", "2|4", "3|5", "3|6", "3|7"));
}

TEST_F(Seeding, ALaterStartRefreshesAuthoredValuesAndKeepsProgress) {
    Seed();
    // Progress: car 2 and its gun 4 bought and chosen, level 4, coins spent, audio muted.
    PlayerRepositorySqlite cars;
    auto car2 = cars.GetById(2);
    car2->IsBought = true;
    // Index 2 is gun 4, because car 2's links were stored in the order 2, 3, 4. Gun 4 must be
    // marked bought as well as chosen, since both facts are checked after the second seed.
    car2->GunsList[2]->IsBought = true;
    car2->MainGun = car2->GunsList[2];
    cars.Update(car2);
    GameTypeRepositorySqlite gameTypes;
    auto gameType = gameTypes.GetById(1);
    gameType->MainPlayer = gameType->Players[1];
    gameTypes.Update(gameType);
    // Called after the chosen car has been stored. The final check expects level 4 together with
    // car 2, so the level write must keep that choice.
    GameTypeUpdateService::GetInstance(1).UpdateLevel(4);
    // Each value differs from both the seeded row and the new authored one. Coins go from 150 to
    // 35 while the content will say 5000, so a merge that took the wrong side would show.
    Exec("update settings set coinsCounter = 35, audioVolume = 0, adsRemoved = 1");

    // New authored values: car 2 dearer, gun 4 renamed, the game renamed, a new settings model.
    SetField("LandGame/players/2.json", "PriceValue", 3000);
    SetField("LandGame/players/2/guns/4.json", "Name", "Scorcher Mk II");
    SetField("LandGame/Controllers/LandGameType.json", "Name", "Land Game Deluxe");
    // The authored level is 1 while the stored one is 4; the stored level has to win even though
    // the name beside it in the same model is refreshed.
    SetField("LandGame/Controllers/LandGameType.json", "Level", 1);
    SetField("shared/Settings.json", "CoinsCounter", 5000);
    Restart();
    Seed();

    EXPECT_THAT(Rows("select * from settings"), ElementsAre("1|0|35|0|1|1"));
    EXPECT_THAT(Rows("select level, name, mainPlayerid from gameType"), ElementsAre("4|Land Game Deluxe|2"));
    // Car 2 shows both halves of the merge in one row: the price 3000 comes from the content,
    // while the bought flag 1 and the chosen gun 4 come from the save. Cars 1 and 3 keep their
    // first-start choices.
    EXPECT_THAT(Rows("select id, price, isBought, mainGunId from player order by id"),
                ElementsAre("1|0|1|1", "2|3000|1|4", "3|6000|0|5"));
    EXPECT_EQ(Row("select name, isBought from gun where id = 4"), "Scorcher Mk II|1");
    // Gun 2 is in car 2's list too but was not bought, so buying gun 4 must not have spread to its
    // neighbours.
    EXPECT_EQ(GunRepositorySqlite().GetById(2)->IsBought, false);
}

TEST_F(Seeding, AStartWithUnchangedContentChangesNoRow) {
    Seed();
    // Taken before the Restart as a copy of the rows, so the second seed cannot alter what it is
    // compared with.
    const auto before = Everything();
    Restart();
    Seed();
    EXPECT_EQ(Everything(), before);
}

TEST_F(Seeding, TheCarsGunListFollowsTheContentOnEveryStart) {
    Seed();
    // Gun 2 leaves car 2 only. Car 1 has its own file for the same gun, so the link 1 to 2 has to
    // survive, which the last check of this test confirms.
    std::filesystem::remove(content_.path() / "LandGame/players/2/guns/2.json");
    content_.write(
        "LandGame/players/2/guns/8.json",
        R"({"name": "Nova Lance", "components": [{"type": "GunModel", "Id": 8, "Name": "Nova Lance",
                       "PriceType": "coins", "PriceValue": 3200}]})");
    Restart();
    Seed();
    // The links are rebuilt from the content: 2, 3, 4 becomes 3, 4, 8. Merely adding new links
    // would have left gun 2 in the list.
    EXPECT_THAT(Rows("select gun_id from player_has_gun where player_id = 2 order by rowid"),
                ElementsAre("3", "4", "8"));
    // The new gun's model has no IsBought field, and a missing field is stored as not bought.
    EXPECT_EQ(Row("select name, price, isBought from gun where id = 8"), "Nova Lance|3200|0");
    EXPECT_THAT(Rows("select gun_id from player_has_gun where player_id = 1 order by rowid"),
                ElementsAre("1", "2"));
}

TEST_F(Seeding, ACarAddedToTheContentLaterJoinsWithItsFirstBoughtGun) {
    Seed();
    GameTypeUpdateService::GetInstance(1).UpdateLevel(3);
    // The count has to rise along with the new files, because it tells the loader how many cars to
    // look for.
    content_.write("LandGame/players/count.txt", "4");
    content_.write(
        "LandGame/players/4.json",
        R"({"name": "Dune Hawk", "components": [{"type": "PlayerModel", "Id": 4, "Name": "Dune Hawk",
                       "PriceType": "coins", "PriceValue": 9000}]})");
    // The new car needs at least one bought gun, or it could not be stored. Gun 9 is the only one
    // here, so it becomes the car's chosen gun although the car itself is not bought.
    content_.write(
        "LandGame/players/4/guns/9.json",
        R"({"name": "Sand Drill", "components": [{"type": "GunModel", "Id": 9, "Name": "Sand Drill",
                       "IsBought": true}]})");
    Restart();
    Seed();
    EXPECT_EQ(Row("select id, isBought, mainGunId, gameTypeId from player where id = 4"), "4|0|9|1");
    // A car joining late leaves the existing progress alone: the level stays at 3 and car 1 stays
    // chosen.
    EXPECT_EQ(Row("select level, mainPlayerid from gameType"), "3|1");
    EXPECT_EQ(GameTypeRepositorySqlite().GetById(1)->Players.size(), 4u);
}

// Every read of the game type looks up the links of each of its cars, and every write deletes
// them: without an index on the car, a save with many car rows took a time that grew with their
// square (bench_persistence's BM_SeedLaterStartWithExtraCars shows the growth). The lookup uses the
// index, and links still come back in the order they were stored.
TEST_F(Seeding, TheLinksOfOneCarAreFoundThroughAnIndexInTheirStoredOrder) {
    Seed();
    // The primary key starts with gun_id, so its own index is no direct help for a search by
    // player_id alone. The plan text must name the separate index on the car.
    EXPECT_THAT(Rows("explain query plan select * from player_has_gun where player_id = 2"),
                testing::Contains(HasSubstr("USING INDEX player_has_gun_by_player")));
    EXPECT_THAT(Rows("explain query plan delete from player_has_gun where player_id = 2"),
                testing::Contains(HasSubstr("USING INDEX player_has_gun_by_player")));
    auto car2 = PlayerRepositorySqlite().GetById(2);
    // Reversing gives 4, 3, 2, which differs from id order. With the original 2, 3, 4 the test
    // could not tell stored order from a result sorted by gun id.
    std::reverse(car2->GunsList.begin(), car2->GunsList.end());
    PlayerRepositorySqlite().Update(car2);
    std::vector<int> ids;
    // Kept in a variable so that the entity outlives the loop below; iterating over a list inside
    // a temporary could leave the loop with a dangling reference.
    const auto reread = PlayerRepositorySqlite().GetById(2);
    for (const auto& gun : reread->GunsList)
        ids.push_back(gun->Id);
    EXPECT_THAT(ids, ElementsAre(4, 3, 2));
}

TEST_F(Seeding, AFirstStartThatFailsPartWayWritesNothingAndSeedsOnceTheContentIsMended) {
    // Gun 5 is the only bought gun of car 3, so this leaves the car with nothing to choose. The
    // fault sits in the last car, which means the pass has already been through cars 1 and 2 when
    // it fails.
    SetField("LandGame/players/3/guns/5.json", "IsBought", false);
    try {
        Seed();
        ADD_FAILURE() << "a new car without a bought gun cannot be stored";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("LandGame/players/3/guns"));
    }
    // Had cars 1 and 2 and gun 5 stayed, gun 5's stored "not bought" would win over the mended
    // content on the next start and that start would fail the same way.
    for (const char* table : {"settings", "gameType", "gun", "player", "player_has_gun"})
        EXPECT_TRUE(Rows(std::string("select * from ") + table).empty()) << table;
    // SQLite treats schema changes as part of a transaction, so an index created during the pass
    // disappears with the rows when that pass is rolled back.
    EXPECT_TRUE(Rows("select name from sqlite_master where type = 'index' and name = "
                     "'player_has_gun_by_player'")
                    .empty())
        << "the index goes with the rest of the failed pass";

    SetField("LandGame/players/3/guns/5.json", "IsBought", true);
    Restart();
    Seed();
    EXPECT_THAT(Rows("select id, mainGunId from player order by id"), ElementsAre("1|1", "2|3", "3|5"));
    EXPECT_EQ(Row("select mainPlayerid from gameType"), "1");
}

// The content as shipped, whole templates and all: what a first start of the game seeds.
class ShippedContent : public DatabaseFixture {
protected:
    // Reads the content directory given by the build instead of a temporary tree, so these checks
    // depend on the real authored files. They therefore test lower bounds and relations, not exact
    // names or prices.
    engine::Engine engine_{engine::Engine::Options{ROADBLITZ_CONTENT_DIR}};
};

TEST_F(ShippedContent, SeedsAPlayableFirstStart) {
    // The tables must exist before the seeder writes its rows.
    SqliteDataContext::createDataBase();
    DataBaseSeeder::Seed(engine_.resources());
    const auto gameType = GameTypeRepositorySqlite().GetById(1);
    // An assertion that ends the test, because the following lines dereference the pointer.
    ASSERT_NE(gameType, nullptr);
    EXPECT_TRUE(gameType->MainPlayer->IsBought);
    ASSERT_GE(gameType->Players.size(), 3u);
    // Counts the cars that offer each gun; operator[] starts a new gun at 0. The link table's
    // primary key allows one link per car and gun, so a count of 2 really means two different
    // cars.
    std::map<int, int> carsPerGun;
    for (std::size_t i = 0; i < gameType->Players.size(); ++i) {
        const auto& car = gameType->Players[i];
        EXPECT_EQ(car->Id, static_cast<int>(i) + 1) << "car ids follow their folder numbers";
        ASSERT_NE(car->MainGun, nullptr) << "car " << car->Id;
        EXPECT_TRUE(car->MainGun->IsBought) << "car " << car->Id << " starts with a bought gun";
        EXPECT_GE(car->GunsList.size(), 2u) << "car " << car->Id;
        for (const auto& gun : car->GunsList)
            ++carsPerGun[gun->Id];
    }
    EXPECT_TRUE(std::any_of(carsPerGun.begin(), carsPerGun.end(), [](const auto& g) { return g.second > 1; }))
        << "some gun is offered by two cars";
}

struct BadContent {
    // Becomes the suffix of the test name, so it must be unique and hold only characters that
    // googletest accepts.
    const char* name;
    // A plain function pointer, so the lambdas in the list below cannot capture anything and get
    // the content directory as their argument.
    void (*spoil)(const testing_support::TempDir& content);
    // A piece of text the error must contain, so the author of the content can find the resource
    // at fault.
    const char* mentions;
};

// Uses WithParamInterface because SeedingFixture already brings the googletest base class;
// TestWithParam would add a second one.
class SeedingBadContent : public SeedingFixture, public ::testing::WithParamInterface<BadContent> {};

TEST_P(SeedingBadContent, FailsWithAnErrorNamingTheResource) {
    GetParam().spoil(content_);
    Restart();
    // Stays outside the try block, so an error while creating the tables fails the test and is not
    // mistaken for the expected one.
    SqliteDataContext::createDataBase();
    try {
        DataBaseSeeder::Seed(engine_->resources());
        ADD_FAILURE() << "spoiled content must not seed";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().mentions));
    }
    // A first start that fails stores no game: none whose chosen car is 0, none at all.
    for (const char* table : {"settings", "gameType", "player", "gun", "player_has_gun"})
        EXPECT_TRUE(Rows(std::string("select * from ") + table).empty()) << table;
}

// The count cases pin down both limits. Values 0 and -1 are refused by a message that quotes the
// number without its line break, and 5 with only three cars fails at car 4, the first one absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeedingBadContent,
    ::testing::Values(
        BadContent{"NoSettingsModel",
                   [](const testing_support::TempDir& c) {
                       std::filesystem::remove(c.path() / "shared/Settings.json");
                   },
                   "'shared'"},
        BadContent{"NoGameTypeModel",
                   [](const testing_support::TempDir& c) {
                       std::filesystem::remove(c.path() / "LandGame/Controllers/LandGameType.json");
                   },
                   "'LandGame/Controllers/'"},
        BadContent{"NoCarCount",
                   [](const testing_support::TempDir& c) {
                       std::filesystem::remove(c.path() / "LandGame/players/count.txt");
                   },
                   "'LandGame/players/count'"},
        BadContent{"CarCountNotANumber",
                   [](const testing_support::TempDir& c) { c.write("LandGame/players/count.txt", "three"); },
                   "'three'"},
        BadContent{"NoCars",
                   [](const testing_support::TempDir& c) { c.write("LandGame/players/count.txt", "0"); },
                   "LandGame/players/count.txt holds '0': there must be at least one car"},
        BadContent{"CarsBelowNone",
                   [](const testing_support::TempDir& c) { c.write("LandGame/players/count.txt", "-1\n"); },
                   "LandGame/players/count.txt holds '-1': there must be at least one car"},
        BadContent{"CountAboveTheCars",
                   [](const testing_support::TempDir& c) { c.write("LandGame/players/count.txt", "5"); },
                   "'LandGame/players/4'"},
        BadContent{
            "MalformedCar",
            [](const testing_support::TempDir& c) { c.write("LandGame/players/2.json", "{\"name\": "); },
            "2.json"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
