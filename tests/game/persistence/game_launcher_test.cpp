// The level-scene launcher: schema and seeding before the game controller, and the exception log.
#include "SeedingFixture.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/GameTypeRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/ProcessState.h"
#include "Structure/TopLayer/Controllers/GameLauncher.h"

#include "engine/Registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace game_support;
using namespace persistence_test;
using Structure::InfraStructureLayer::Database::SqliteDatabase::GameTypeRepositorySqlite;
using Structure::TopLayer::Controllers::GameLauncher;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Stands in for the game controller: its first act on creation is to read game type 1.
class GameTypeReader : public engine::Component {
public:
    static inline int chosenCar = -1;
    static inline std::string error;
    void onCreate() override {
        try {
            auto gameType = GameTypeRepositorySqlite().GetById(1);
            chosenCar = gameType ? gameType->MainPlayer->Id : 0;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
};
const engine::ComponentRegistration<GameTypeReader> kReg{"GameTypeReaderForLauncherTest"};

constexpr const char* kLevelScene = R"({"objects": [
    {"name": "Launcher", "components": [{"type": "GameLauncher"}]},
    {"name": "Controller", "components": [{"type": "GameTypeReaderForLauncherTest"}]}]})";

class Launcher : public SeedingFixture {
protected:
    Launcher() {
        GameTypeReader::chosenCar = -1;
        GameTypeReader::error.clear();
    }
    void LoadLevel() { engine_->loadSceneText(kLevelScene, "level_1"); }
    [[nodiscard]] std::vector<std::string> LogLines() const {
        std::ifstream in(data_.path() / "exception2.txt", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(Launcher, AFirstStartSeedsTheDatabaseBeforeTheGameControllerReadsIt) {
    LoadLevel();
    EXPECT_EQ(GameTypeReader::error, "");
    EXPECT_EQ(GameTypeReader::chosenCar, 1);
    EXPECT_FALSE(std::filesystem::exists(data_.path() / "exception2.txt"));
    EXPECT_EQ(GameLauncher::ExceptionLogPath(), data_.path().string() + "/exception2.txt");

    // Reloading the level (restart, next level, back from the shop) keeps the stored progress.
    Exec("update gameType set level = 6, mainPlayerid = 2; update player set isBought = 1 where id = 2");
    LoadLevel();
    EXPECT_EQ(GameTypeReader::chosenCar, 2);
    EXPECT_EQ(Row("select level from gameType"), "6");
    EXPECT_EQ(Row("select isBought from player where id = 2"), "1");
    // Seeding a first and a later start drops no write: the only ones refused are inserts of rows
    // stored already, which the seeding relies on.
    const auto& failures =
        Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext::FailedWrites();
    EXPECT_EQ(failures.count, failures.refused);
    EXPECT_EQ(failures.storage, 0);
}

TEST_F(Launcher, AFailedSeedingIsLoggedInTwoLinesAndTheSceneGoesOn) {
    // An older, longer report must not leave its tail behind.
    std::ofstream(data_.path() / "exception2.txt")
        << "an old report of a failure that was much longer than the new one will be\n"
           "   at somewhere else entirely, with a long trace\nand more lines\nand more\n";
    std::filesystem::remove(content_.path() / "LandGame/players/count.txt");
    Restart();

    EXPECT_NO_THROW(LoadLevel());
    EXPECT_THAT(LogLines(),
                ElementsAre("there is no car count text at the resource path 'LandGame/players/count' (" +
                                (content_.path() / "LandGame/players/count.txt").string() + ")",
                            StartsWith("   at DataBaseSeeder.Seed() in GameLauncher.onCreate()")));
    // The scene went on: the controller ran and found no game type, as nothing of the pass landed.
    EXPECT_EQ(GameTypeReader::chosenCar, 0);
    ASSERT_NE(engine_->find("Controller"), nullptr);
}

TEST_F(Launcher, ABrokenDatabaseFileIsLoggedWithItsName) {
    std::ofstream(DatabaseFile(), std::ios::binary) << std::string(4096, 'x');
    EXPECT_NO_THROW(LoadLevel());
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr(DatabaseFile().string()));
    EXPECT_THAT(lines[0], HasSubstr("not a database"));
    EXPECT_THAT(lines[1], StartsWith("   at SqliteDataContext.createDataBase() in GameLauncher.onCreate()"));
    EXPECT_THAT(GameTypeReader::error, HasSubstr("not a database"));
}

TEST_F(Launcher, ALogThatCannotBeWrittenDoesNotStopTheScene) {
    // The data folder is a file: neither the database nor the log can be written.
    std::ofstream(data_.path() / "blocked") << "x";
    engine::Application::setPersistentDataPath(data_.path() / "blocked");
    SqliteDataContext::CloseConnection();
    EXPECT_NO_THROW(LoadLevel());
    ASSERT_NE(engine_->find("Controller"), nullptr);
}

} // namespace
