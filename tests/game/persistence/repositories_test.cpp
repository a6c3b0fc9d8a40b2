// The four repositories: rows to object graphs and back, the read rules, and atomic writes.
#include "DatabaseFixture.h"

#include "Structure/InfraStructureLayer/Database/RealmDatabase/GunRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/PlayerRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/SettingsRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/GameTypeRepositorySqlite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using namespace game_support;
using namespace Structure::CoreLayer::Entities;
using Structure::InfraStructureLayer::Database::RealmDatabase::GunRepositorySqlite;
using Structure::InfraStructureLayer::Database::RealmDatabase::PlayerRepositorySqlite;
using Structure::InfraStructureLayer::Database::RealmDatabase::SettingsRepositorySqlite;
using Structure::InfraStructureLayer::Database::SqliteDatabase::DatabaseError;
using Structure::InfraStructureLayer::Database::SqliteDatabase::GameTypeRepositorySqlite;
using testing::ElementsAre;
using testing::HasSubstr;

// Stores object graphs through the four repositories and checks them from two sides: as raw rows,
// and as objects read back by id. The builders make guns and cars whose texts and prices follow
// from their ids, so an expected row can be worked out by hand. A car write also stores its guns
// and links, and a game type write also stores its cars. Add keeps what is already stored, Update
// overwrites it, and a graph that cannot be stored leaves no trace.
std::shared_ptr<GunEntity> Gun(int id, bool bought = false, int price = 100) {
    auto gun = std::make_shared<GunEntity>();
    gun->Id = id;
    gun->Name = "gun " + std::to_string(id);
    gun->PriceType = "coins";
    gun->PriceValue = price;
    gun->PictureUrl = "pictures/gun" + std::to_string(id);
    gun->IsBought = bought;
    return gun;
}

// Each call makes new gun objects, so the main gun is separate from the list entry with the same
// id. The price is 1000 times the id: car 2 costs 2000. The game type id is left for the caller or
// the game type repository to set.
std::shared_ptr<PlayerEntity> Car(int id, std::initializer_list<int> guns, int mainGun, bool bought = false) {
    auto car = std::make_shared<PlayerEntity>();
    car->Id = id;
    car->Name = "car " + std::to_string(id);
    car->PriceType = "coins";
    car->PriceValue = 1000 * id;
    car->PictureUrl = "pictures/car" + std::to_string(id);
    car->IsBought = bought;
    for (int g : guns)
        car->GunsList.push_back(Gun(g));
    car->MainGun = Gun(mainGun);
    return car;
}

// Gives -1 for a null entry, so a missing gun shows up at its place in the list.
std::vector<int> GunIds(const PlayerEntity& car) {
    std::vector<int> ids;
    for (const auto& gun : car.GunsList)
        ids.push_back(gun ? gun->Id : -1);
    return ids;
}

class Repositories : public DatabaseFixture {
protected:
    // The repositories below are constructed before this body runs, so they exist before the
    // schema does.
    Repositories() { SqliteDataContext::createDataBase(); }
    SettingsRepositorySqlite settings_;
    GunRepositorySqlite guns_;
    PlayerRepositorySqlite cars_;
    GameTypeRepositorySqlite gameTypes_;
};

// Delete reports true even when there was nothing to delete, so its result does not tell whether a
// row existed.
TEST_F(Repositories, AnIdWithNoRowReadsAsNoneAndDeletesAsTrue) {
    EXPECT_EQ(settings_.GetById(1), nullptr);
    EXPECT_EQ(guns_.GetById(1), nullptr);
    EXPECT_EQ(cars_.GetById(1), nullptr);
    EXPECT_EQ(gameTypes_.GetById(1), nullptr);
    EXPECT_TRUE(settings_.Delete(1));
    EXPECT_TRUE(guns_.Delete(1));
    EXPECT_TRUE(cars_.Delete(1));
    EXPECT_TRUE(gameTypes_.Delete(1));
    // Given none, writes do nothing.
    EXPECT_EQ(settings_.Add(nullptr), nullptr);
    EXPECT_EQ(cars_.Update(nullptr), nullptr);
    EXPECT_EQ(gameTypes_.Add(nullptr), nullptr);
}

TEST_F(Repositories, SettingsRoundTripAndInsertOfAStoredIdChangesNothing) {
    auto stored = std::make_shared<SettingsEntity>(1, 1, false, 250, 3, 1);
    EXPECT_EQ(settings_.Add(stored), stored);
    // Coins and diamonds come before the ads flag in the table but after it in the constructor:
    // (1, 1, false, 250, 3, 1) is stored as 1|1|250|3|0|1.
    EXPECT_EQ(Row("select * from settings"), "1|1|250|3|0|1"); // physical column order
    // Every value except the id differs, so any column that was overwritten would show.
    settings_.Add(std::make_shared<SettingsEntity>(1, 0, true, 999, 0, 0));
    EXPECT_EQ(Row("select * from settings"), "1|1|250|3|0|1");

    // The column is declared INTEGER, but SQLite keeps a number with a fraction as a real, so 0.5
    // survives the round trip.
    stored->AudioVolume = 0.5f;
    stored->AdsRemoved = true;
    stored->CoinsCounter = -15;
    settings_.Update(stored);
    auto read = settings_.GetById(1);
    ASSERT_NE(read, nullptr);
    // The read builds a new object, so later changes to the stored one do not show in it.
    EXPECT_NE(read, stored);
    EXPECT_EQ(read->Id, 1);
    EXPECT_FLOAT_EQ(read->AudioVolume, 0.5f);
    EXPECT_TRUE(read->AdsRemoved);
    EXPECT_EQ(read->CoinsCounter, -15);
    EXPECT_EQ(read->DiamondCounter, 3);
    EXPECT_EQ(read->MainGameTypeID, 1);
}

// The tables disagree about a flag of 2: settings and guns read it as false, cars as true. For a
// car -1 is true as well, and 0 is false.
TEST_F(Repositories, FlagsOtherThanZeroOrOneReadByTheTablesRule) {
    settings_.Add(std::make_shared<SettingsEntity>(1, 1, false, 0, 0, 1));
    cars_.Add(Car(2, {4}, 4));
    Exec("update settings set adsRemoved = 2; update gun set isBought = 2; update player set isBought = 2;");
    EXPECT_FALSE(settings_.GetById(1)->AdsRemoved);
    EXPECT_FALSE(guns_.GetById(4)->IsBought);
    EXPECT_TRUE(cars_.GetById(2)->IsBought);
    Exec("update player set isBought = -1");
    EXPECT_TRUE(cars_.GetById(2)->IsBought);
    Exec("update player set isBought = 0");
    EXPECT_FALSE(cars_.GetById(2)->IsBought);
}

TEST_F(Repositories, ACarReadsWithItsGunsInLinkOrderAsDistinctObjects) {
    // The guns are neither in ascending nor in descending order, so a read sorted by id would not
    // pass for link order.
    auto car = Car(2, {5, 3, 4}, 3, true);
    car->GameTypeId = 1;
    cars_.Add(car);
    // The columns are id, name, price, price type, bought, main gun, game type and picture.
    EXPECT_THAT(Rows("select * from player"), ElementsAre("2|car 2|2000|coins|1|3|1|pictures/car2"));

    auto read = cars_.GetById(2);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Name, "car 2");
    EXPECT_EQ(read->PriceValue, 2000);
    EXPECT_EQ(read->PriceType, "coins");
    EXPECT_EQ(read->PictureUrl, "pictures/car2");
    EXPECT_EQ(read->GameTypeId, 1);
    EXPECT_THAT(GunIds(*read), ElementsAre(5, 3, 4));
    ASSERT_NE(read->MainGun, nullptr);
    EXPECT_EQ(read->MainGun->Id, 3);
    EXPECT_EQ(read->MainGun->Name, "gun 3");
    // The carried gun and the list element with its id are separate objects.
    EXPECT_NE(read->MainGun, read->GunsList[1]);
    read->GunsList[1]->IsBought = true;
    EXPECT_FALSE(read->MainGun->IsBought);
}

// The second Add differs in the car's name, its main gun and the name of a gun, and none of it is
// stored. The caller still gets its own object back, so the returned car may differ from the rows.
TEST_F(Repositories, AddingACarTwiceLeavesOneRowAndOneLinkPerGun) {
    cars_.Add(Car(2, {4, 5}, 4));
    auto again = Car(2, {4, 5}, 5);
    again->Name = "renamed";
    again->GunsList[0]->Name = "renamed gun";
    EXPECT_EQ(cars_.Add(again), again);
    EXPECT_THAT(Rows("select id, name, mainGunId from player"), ElementsAre("2|car 2|4"));
    // Row ids follow the order of insertion here, so this also shows that the links were not
    // written again.
    EXPECT_THAT(Rows("select player_id, gun_id from player_has_gun order by rowid"),
                ElementsAre("2|4", "2|5"));
    EXPECT_EQ(Row("select name from gun where id = 4"), "gun 4");
}

TEST_F(Repositories, UpdatingACarRewritesItsGunsAndLinksInTheNewOrder) {
    cars_.Add(Car(2, {4, 5, 6}, 4));
    auto car = cars_.GetById(2);
    // Reorder: 6, 4, 5; then drop 5; buy 6.
    std::rotate(car->GunsList.begin(), car->GunsList.begin() + 2, car->GunsList.end());
    EXPECT_EQ(cars_.Update(car), car);
    // The new order can only be read back because the update rewrites the links, as a car's guns
    // come in link order.
    EXPECT_THAT(GunIds(*cars_.GetById(2)), ElementsAre(6, 4, 5));

    car->GunsList.pop_back();
    car->GunsList[0]->IsBought = true;
    car->IsBought = true;
    // Makes the main gun the same object as the list entry, so both carry the bought flag. With
    // two objects for gun 6, one could still hold the old value.
    car->MainGun = car->GunsList[0];
    cars_.Update(car);
    auto read = cars_.GetById(2);
    EXPECT_THAT(GunIds(*read), ElementsAre(6, 4));
    EXPECT_TRUE(read->IsBought);
    EXPECT_EQ(read->MainGun->Id, 6);
    EXPECT_TRUE(read->MainGun->IsBought);
    EXPECT_TRUE(guns_.GetById(6)->IsBought);
    EXPECT_NE(guns_.GetById(5), nullptr); // the dropped gun's row stays
}

// A missing main gun reads as null, and a link to a missing gun keeps its place as a null entry,
// so code that walks the list has to expect nulls.
TEST_F(Repositories, MissingGunRowsReadAsMissingGuns) {
    cars_.Add(Car(2, {4, 5}, 4));
    // The values of the link are the car first, then the gun: gun 98 is linked to car 2 without
    // having a row.
    Exec("update player set mainGunId = 99; insert into player_has_gun values(2, 98);");
    auto car = cars_.GetById(2);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->MainGun, nullptr);
    EXPECT_THAT(GunIds(*car), ElementsAre(4, 5, -1));
}

// A car needs a main gun and no null in its list. Both Add and Update throw invalid_argument when
// this is broken.
TEST_F(Repositories, ACarThatCannotBeStoredThrowsAndWritesNothing) {
    auto noMainGun = Car(2, {4}, 4);
    noMainGun->MainGun = nullptr;
    EXPECT_THROW(cars_.Add(noMainGun), std::invalid_argument);
    auto holeInList = Car(2, {4}, 4);
    holeInList->GunsList.push_back(nullptr);
    EXPECT_THROW(cars_.Add(holeInList), std::invalid_argument);
    EXPECT_TRUE(Rows("select * from player").empty());
    // Gun 4 was valid in both cars, yet it is not stored either.
    EXPECT_TRUE(Rows("select * from gun").empty());

    cars_.Add(Car(2, {4}, 4));
    EXPECT_THROW(cars_.Update(noMainGun), std::invalid_argument);
    // An update rewrites the links, so the old link has to survive the failed one.
    EXPECT_THAT(Rows("select player_id, gun_id from player_has_gun"), ElementsAre("2|4"));
}

TEST_F(Repositories, AGameTypeReadsItsCarsInAscendingIdWithADistinctChosenCar) {
    auto gameType = std::make_shared<GameTypeEntity>();
    gameType->Id = 1;
    gameType->Level = 3;
    gameType->Name = "Land Game";
    gameType->PictureUrl = "pictures/land";
    gameType->SettingsId = 1;
    // Gives the cars out of order, each with a gun of its own and the shared gun 20: car 3 has
    // guns 13 and 20. Only car 1 is bought.
    for (int id : {3, 1, 2})
        gameType->Players.push_back(Car(id, {10 + id, 20}, 20, id == 1));
    // Index 1 is car 1, given the order 3, 1, 2.
    gameType->MainPlayer = gameType->Players[1];
    gameTypes_.Add(gameType);
    EXPECT_THAT(Rows("select * from gameType"), ElementsAre("1|3|Land Game|pictures/land|1|1"));
    // The cars were built without a game type id, so the game type's write has filled it in.
    EXPECT_THAT(Rows("select id, gameTypeId from player order by id"), ElementsAre("1|1", "2|1", "3|1"));

    auto read = gameTypes_.GetById(1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Level, 3);
    EXPECT_EQ(read->Name, "Land Game");
    EXPECT_EQ(read->PictureUrl, "pictures/land");
    EXPECT_EQ(read->SettingsId, 1);
    EXPECT_EQ(read->MainPlayerId, 1);
    std::vector<int> ids;
    for (const auto& car : read->Players)
        ids.push_back(car->Id);
    EXPECT_THAT(ids, ElementsAre(1, 2, 3));
    EXPECT_THAT(GunIds(*read->Players[2]), ElementsAre(13, 20));
    ASSERT_EQ(read->MainPlayer->Id, 1);
    // The chosen car is read as a second object, so clearing the bought flag of the list entry
    // leaves it untouched.
    EXPECT_NE(read->MainPlayer, read->Players[0]);
    read->Players[0]->IsBought = false;
    EXPECT_TRUE(read->MainPlayer->IsBought);
}

// The write stores just the id of the chosen car and does not ask for its row. Only the read finds
// that car 7 is missing, and its error has to name the car.
TEST_F(Repositories, AGameTypeWhoseChosenCarIsMissingCannotBeRead) {
    auto gameType = std::make_shared<GameTypeEntity>();
    gameType->Id = 1;
    gameType->MainPlayer->Id = 7;
    gameTypes_.Add(gameType);
    try {
        (void)gameTypes_.GetById(1);
        ADD_FAILURE() << "expected an error";
    } catch (const DatabaseError& e) {
        EXPECT_THAT(e.what(), HasSubstr("car 7"));
    }
}

TEST_F(Repositories, GameTypeWritesLandWholeOrNotAtAll) {
    auto gameType = std::make_shared<GameTypeEntity>();
    gameType->Id = 1;
    gameType->Players.push_back(Car(1, {4}, 4, true));
    gameType->Players.push_back(Car(2, {5}, 5));
    // The fault sits in the second car, so a write that went car by car without a transaction
    // would leave the first one behind.
    gameType->Players[1]->MainGun = nullptr;
    gameType->MainPlayer = gameType->Players[0];
    EXPECT_THROW(gameTypes_.Add(gameType), std::invalid_argument);
    EXPECT_TRUE(Rows("select * from gameType").empty());
    EXPECT_TRUE(Rows("select * from player").empty());

    gameType->Players[1]->MainGun = Gun(5);
    gameTypes_.Add(gameType);
    // The new level and name are valid in themselves, so they would be stored if the update did
    // not land as a whole.
    gameType->Level = 9;
    gameType->Players[0]->Name = "changed";
    gameType->Players[1]->MainGun = nullptr;
    EXPECT_THROW(gameTypes_.Update(gameType), std::invalid_argument);
    // The level was never set before the successful Add, so the stored value is the default 0 and
    // not 9.
    EXPECT_EQ(Row("select level from gameType"), "0");
    EXPECT_EQ(Row("select name from player where id = 1"), "car 1");

    auto noChosenCar = std::make_shared<GameTypeEntity>();
    noChosenCar->MainPlayer = nullptr;
    EXPECT_THROW(gameTypes_.Add(noChosenCar), std::invalid_argument);
}

TEST_F(Repositories, DeletingRemovesRowsAndLinksButKeepsGunRows) {
    auto gameType = std::make_shared<GameTypeEntity>();
    gameType->Id = 1;
    gameType->Players.push_back(Car(1, {4, 5}, 4, true));
    gameType->Players.push_back(Car(2, {5}, 5));
    gameType->MainPlayer = gameType->Players[0];
    gameTypes_.Add(gameType);

    EXPECT_TRUE(cars_.Delete(2));
    // Gun 5 belongs to both cars. Deleting car 2 removes the link 2|5 and leaves 1|5.
    EXPECT_THAT(Rows("select player_id, gun_id from player_has_gun order by rowid"),
                ElementsAre("1|4", "1|5"));
    // Deleting the game type takes its remaining car and that car's links with it.
    EXPECT_TRUE(gameTypes_.Delete(1));
    EXPECT_TRUE(Rows("select * from gameType").empty());
    EXPECT_TRUE(Rows("select * from player").empty());
    EXPECT_TRUE(Rows("select * from player_has_gun").empty());
    EXPECT_THAT(Rows("select id from gun order by id"), ElementsAre("4", "5"));
}

} // namespace
