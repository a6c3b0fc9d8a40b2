// The statement texts, character for character, and the value conversions written into them.
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/ExtesionMethods.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/GameTypeRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/GameTypeTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/GunTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerHasGunTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/SettingsTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using namespace Structure::InfraStructureLayer::Database::SqliteDatabase;
using namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables;

// Compares the SQL texts made by the table builders with literals, and checks the helpers that
// turn C++ values into SQL text. Each StatementCase pairs a finished statement with its expected
// form, and one parameterized test compares the two. The schema text and the quoting, bool and
// float conversions have tests of their own. No database is opened: the tests work on strings and
// values alone, so any change in spacing, column order or punctuation shows up as a failure.
struct StatementCase {
    // Used as the test name, so two cases for the same builder need different labels, and spaces
    // or punctuation are not allowed.
    const char* builder;
    // Holds the builder's result by value. The call is made while the parameter list is being
    // built, before the test body runs.
    std::string text;
    const char* expected;
};

class StatementText : public ::testing::TestWithParam<StatementCase> {};

TEST_P(StatementText, IsProducedCharacterForCharacter) {
    // One side is a std::string, so this compares characters and not pointers.
    EXPECT_EQ(GetParam().text, GetParam().expected);
}

// The irregular spacing is part of the expected text, as are the semicolons that end the inserts
// but not the other statements. The settings builders take diamonds before coins: the arguments 0,
// 250 come out as diamondCounter 0 and coinsCounter 250. Bools are written as 0 or 1, and an empty
// text becomes '' and not null. A quote inside a name is doubled, so O'Hara's Rig stays one SQL
// literal. The extreme integers show that both ends of the int range are written out in full.
INSTANTIATE_TEST_SUITE_P(
    EveryBuilder, StatementText,
    ::testing::Values(
        StatementCase{"SettingsSelect", SettingsTable::getSelectCommand(1),
                      "select * from settings where id = 1"},
        StatementCase{
            "SettingsInsert", SettingsTable::getInsertCommand(1, 1, false, 0, 250, 1),
            "insert into   settings(id,audioVolume,adsRemoved,diamondCounter,coinsCounter,gameTypeId) "
            "values( 1,1,0,0,250,1);"},
        StatementCase{"SettingsDelete", SettingsTable::getDeleteCommand(1),
                      "delete  from settings where id = 1"},
        StatementCase{"SettingsUpdate", SettingsTable::getUpdateCommand(1, 0, true, 0, 250, 1),
                      "update  settings set audioVolume = 0,adsRemoved=1,diamondCounter=0,coinsCounter=250,"
                      "gameTypeId=1 where id=1"},
        StatementCase{"SettingsHalfVolumeNegativeCoins",
                      SettingsTable::getUpdateCommand(1, 0.5f, false, 0, -20, 1),
                      "update  settings set audioVolume = 0.5,adsRemoved=0,diamondCounter=0,coinsCounter=-20,"
                      "gameTypeId=1 where id=1"},
        StatementCase{"GameTypeSelect", GameTypeTable::GetSelectCommand(1),
                      "select * from gameType where id= 1"},
        StatementCase{"GameTypeInsert", GameTypeTable::GetInsertCommand(1, 1, "n", 2, 1, "p"),
                      "insert into   gameType(id,level,name,mainPlayerid,settingsId,pictureUrl) values( "
                      "1,1,'n',2,1,'p');"},
        StatementCase{"GameTypeDelete", GameTypeTable::getDeleteCommand(1),
                      "delete  from gameType where id=1"},
        StatementCase{
            "GameTypeUpdate", GameTypeTable::GetUpdateCommand(1, 3, "n", 2, 1, "p"),
            "update  gameType set level = 3,name='n',mainPlayerid=2,settingsId=1,pictureUrl='p' where id=1"},
        StatementCase{"GunSelect", GunTable::GetSelectCommand(4), "select * from gun where id = 4"},
        StatementCase{
            "GunInsert", GunTable::GetInsertCommand(4, "n", 500, "t", false, "p"),
            "insert into  gun(id,name,price,priceType,isBought,pictureUrl) values( 4,'n',500,'t',0,'p');"},
        StatementCase{"GunDelete", GunTable::GetDeleteCommand(4), "delete  from gun where id = 4"},
        StatementCase{
            "GunUpdate", GunTable::GetUpdateCommand(4, "n", 500, "t", false, "p"),
            "update  gun set name = 'n',price=500,priceType='t',isBought=0,pictureUrl='p' where id=4"},
        StatementCase{"PlayerSelect", PlayerTable::GetSelectCommand(2), "select * from player where id= 2"},
        StatementCase{
            "PlayerInsert", PlayerTable::GetInsertCommand(2, "n", 1000, "t", true, 4, 1, "p"),
            "insert into   player(id,name,price,priceType,isBought,mainGunId,gameTypeId,pictureUrl) "
            "values( 2,'n',1000,'t',1,4,1,'p');"},
        StatementCase{"PlayerDelete", PlayerTable::GetDeleteCommand(2), "delete  from player where id=2"},
        StatementCase{
            "PlayerUpdate", PlayerTable::GetUpdateCommand(2, "n", 1000, "t", true, 4, 1, "p"),
            "update  player set name = 'n',price=1000,priceType='t',isBought=1,mainGunId=4,gameTypeId=1,"
            "pictureUrl='p' where id=2"},
        StatementCase{"LinkSelect", PlayerHasGunTable::GetSelectCommand(2),
                      "select * from player_has_gun where player_id= 2"},
        StatementCase{"LinkInsert", PlayerHasGunTable::GetInsertCommand(2, 4),
                      "insert into   player_has_gun(player_id,gun_id) values( 2,4);"},
        StatementCase{"LinkDelete", PlayerHasGunTable::getDeleteCommand(2),
                      "delete  from player_has_gun where player_id=2"},
        StatementCase{"CarsOfGameType", GameTypeRepositorySqlite::GetPlayersSelectCommand(1),
                      "select id from player where gameTypeId=1"},
        StatementCase{
            "EmptyTexts", GunTable::GetInsertCommand(0, "", 0, "", true, ""),
            "insert into  gun(id,name,price,priceType,isBought,pictureUrl) values( 0,'',0,'',1,'');"},
        StatementCase{
            "QuoteInName", PlayerTable::GetUpdateCommand(3, "O'Hara's Rig", 10, "coins", false, 1, 1, "p"),
            "update  player set name = 'O''Hara''s Rig',price=10,priceType='coins',isBought=0,mainGunId=1,"
            "gameTypeId=1,pictureUrl='p' where id=3"},
        StatementCase{
            "ExtremeIntegers", GameTypeTable::GetUpdateCommand(INT_MIN, INT_MAX, "n", 0, -1, "p"),
            "update  gameType set level = 2147483647,name='n',mainPlayerid=0,settingsId=-1,pictureUrl='p' "
            "where id=-2147483648"}),
    [](const ::testing::TestParamInfo<StatementCase>& info) { return std::string(info.param.builder); });

TEST(SchemaCommand, IsTheFiveCreateStatementsJoinedAsStored) {
    // The compiler joins these literals, so the line breaks here are not in the text, but the
    // spaces around the semicolons are. The column order matters beyond this test, because select
    // * returns columns in that order: in settings, coinsCounter comes before diamondCounter,
    // unlike in the insert statement. IF NOT EXISTS lets the command run against an existing save
    // without touching its tables. The key (gun_id, player_id) rules out a second link between the
    // same car and gun.
    const std::string expected =
        "CREATE TABLE IF NOT EXISTS settings (id INTEGER PRIMARY KEY, audioVolume INTEGER ,coinsCounter "
        "INTEGER, "
        "diamondCounter INTEGER, adsRemoved INTEGER ,gameTypeId INTEGER); "
        "CREATE TABLE IF NOT EXISTS gameType (id INTEGER PRIMARY KEY, level INTEGER ,name text, pictureUrl "
        "text, "
        "mainPlayerid INTEGER ,settingsId INTEGER);  "
        "CREATE TABLE IF NOT EXISTS gun (id INTEGER PRIMARY KEY, name text ,price INTEGER, priceType text, "
        "isBought "
        "INTEGER ,pictureUrl text);  "
        "CREATE TABLE IF NOT EXISTS player (id INTEGER PRIMARY KEY, name text ,price INTEGER, priceType "
        "text, "
        "isBought INTEGER ,mainGunId INTEGER ,gameTypeId INTEGER ,pictureUrl text,FOREIGN KEY(gameTypeId) "
        "REFERENCES "
        "gameType(id),FOREIGN KEY(mainGunId) REFERENCES gun(id)); "
        " CREATE TABLE IF NOT EXISTS player_has_gun (player_id INTEGER , gun_id INTEGER , PRIMARY KEY "
        "(gun_id,player_id),FOREIGN KEY(gun_id) REFERENCES gun(id),FOREIGN KEY(player_id) REFERENCES "
        "player(id));";
    EXPECT_EQ(SqliteDataContext::SchemaCommand(), expected);
    // Pins the length separately, so an edit made to both the command and the literal above still
    // fails here unless it keeps the length.
    EXPECT_EQ(SqliteDataContext::SchemaCommand().size(), 915u);
}

TEST(ExtesionMethods, QuotesAndConvertsValues) {
    EXPECT_EQ(ExtesionMethods::ToQute(""), "''");
    EXPECT_EQ(ExtesionMethods::ToQute("Road Viper"), "'Road Viper'");
    EXPECT_EQ(ExtesionMethods::ToQute("O'Hara"), "'O''Hara'");
    // Each of the two inner quotes is doubled, giving four, and the enclosing pair makes six.
    EXPECT_EQ(ExtesionMethods::ToQute("''"), "''''''");
    EXPECT_EQ(ExtesionMethods::ToInt(true), 1);
    EXPECT_EQ(ExtesionMethods::ToInt(false), 0);
    // The test is on the exact text and not on a number: "0" alone gives false here, while "00"
    // and " 0" would also be zero if they were parsed.
    EXPECT_FALSE(ExtesionMethods::ToBool("0"));
    // Even the empty text and the word false count as true, so a caller must pass the column text
    // unchanged, without padding.
    for (const char* text : {"1", "2", "", "00", "false", " 0"})
        EXPECT_TRUE(ExtesionMethods::ToBool(text)) << text;
}

TEST(ExtesionMethods, WritesTheShortestFloatThatReadsBack) {
    // Whole numbers carry no decimal point, which is why a volume of 0 appears as audioVolume = 0
    // in the statements.
    EXPECT_EQ(ExtesionMethods::ToText(0.0f), "0");
    EXPECT_EQ(ExtesionMethods::ToText(1.0f), "1");
    EXPECT_EQ(ExtesionMethods::ToText(0.5f), "0.5");
    // The float nearest to 0.1 is slightly larger, about 0.1000000015. Printing its exact digits
    // would put that noise into the save; "0.1" is enough to read the same float back.
    EXPECT_EQ(ExtesionMethods::ToText(0.1f), "0.1");
    EXPECT_EQ(ExtesionMethods::ToText(-2.25f), "-2.25");
}

} // namespace
