// The player's settings table: defaults for saves older than it, the first write making the table
// or the column, values out of range refused.
#include "DatabaseFixture.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/PlayerSettings.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace game_support;
namespace PlayerSettings = Structure::InfraStructureLayer::Database::SqliteDatabase::PlayerSettings;
using testing::ElementsAre;

class PlayerSettingsTest : public DatabaseFixture {};

TEST_F(PlayerSettingsTest, ASaveWithoutTheTableReadsTheDefaultAndTheFirstWriteMakesIt) {
    SqliteDataContext::createDataBase();
    EXPECT_EQ(PlayerSettings::Get("vibration"), 1);
    EXPECT_TRUE(Rows("select name from sqlite_master where name = 'playerSettings'").empty())
        << "reading makes nothing";
    ASSERT_TRUE(PlayerSettings::Set("vibration", 0));
    EXPECT_EQ(PlayerSettings::Get("vibration"), 0);
    EXPECT_THAT(Rows("select * from playerSettings"), ElementsAre("1|0"));
    ASSERT_TRUE(PlayerSettings::Set("vibration", 1));
    EXPECT_THAT(Rows("select * from playerSettings"), ElementsAre("1|1")) << "one row, updated";
    // Kept in the file: a new process reads it back.
    ASSERT_TRUE(PlayerSettings::Set("vibration", 0));
    PointAt(data_.path());
    SqliteDataContext::createDataBase();
    EXPECT_EQ(PlayerSettings::Get("vibration"), 0);
}

TEST_F(PlayerSettingsTest, ATableOlderThanASettingGetsItsColumnOnTheFirstWrite) {
    SqliteDataContext::createDataBase();
    SqliteDataContext::CloseConnection();
    // A table as an earlier release made it, before the vibration column existed.
    Exec("create table playerSettings (id INTEGER PRIMARY KEY); insert into playerSettings (id) values (1)");
    SqliteDataContext::createDataBase();
    EXPECT_EQ(PlayerSettings::Get("vibration"), 1);
    ASSERT_TRUE(PlayerSettings::Set("vibration", 0));
    EXPECT_THAT(Rows("select id, vibration from playerSettings"), ElementsAre("1|0"));
}

TEST_F(PlayerSettingsTest, StoredValuesOutOfRangeReadAsTheDefaultAndAreNotWritten) {
    SqliteDataContext::createDataBase();
    ASSERT_TRUE(PlayerSettings::Set("vibration", 0));
    for (const int bad : {-1, 2, 1000}) {
        EXPECT_FALSE(PlayerSettings::Set("vibration", bad)) << bad;
        EXPECT_EQ(PlayerSettings::Get("vibration"), 0) << bad << " left the stored value";
    }
    // A value a tool wrote outside the range, or text, reads as the default.
    for (const char* stored : {"7", "'on'", "NULL"}) {
        SqliteDataContext::CloseConnection();
        Exec(std::string("drop table playerSettings; create table playerSettings (id INTEGER PRIMARY KEY, "
                         "vibration); insert into playerSettings values (1, ") +
             stored + ")");
        SqliteDataContext::createDataBase();
        EXPECT_EQ(PlayerSettings::Get("vibration"), 1) << stored;
    }
    EXPECT_THROW((void)PlayerSettings::Get("volume"), std::invalid_argument);
    EXPECT_THROW(PlayerSettings::Set("volume", 1), std::invalid_argument);
}

} // namespace
