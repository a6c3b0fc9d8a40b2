// The game's run state: composed once per run, owned by the engine that joins it, read by the
// named statics from the engine running the frame.
#include "EngineFixture.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/CoreLayer/Entities/SettingsEntity.h"
#include "Structure/Globals.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/SettingsRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/ProcessState.h"

#include "engine/Application.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Structure::Globals;
using Structure::CoreLayer::DatabaseServices::SettingsUpdateService;
using Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext;
using Structure::InfraStructureLayer::Database::SqliteDatabase::StorageRunSlot;

/// Reads the playing count on every frame.
class CountReader : public engine::Component {
public:
    std::vector<int> seen;
    void onUpdate() override { seen.push_back(Globals::PlayingCount); }
};

TEST(GameRunState, EachEngineReadsItsOwnRunInItsFrames) {
    Structure::ProcessState first;
    engine::Engine a(engine::Engine::Options{ROADBLITZ_CONTENT_DIR});
    auto& reader = a.createObject("reader").addComponent<CountReader>();
    Structure::ProcessState second;
    engine::Engine b(engine::Engine::Options{ROADBLITZ_CONTENT_DIR});
    EXPECT_EQ(&a.runState(), &first.runState());
    EXPECT_EQ(&b.runState(), &second.runState());

    Globals::PlayingCount += 4; // between frames: the newest run
    a.frame(1.0 / 60);
    EXPECT_EQ(reader.seen, std::vector<int>{1}) << "engine a's frame reads a's run";
    EXPECT_EQ(Globals::PlayingCount, 5);
}

TEST(GameRunState, RestartEndsEverySlotAndComposesAfresh) {
    testing_support::TempDir data;
    engine::Application::setPersistentDataPath(data.path());
    Structure::ProcessState process;
    SqliteDataContext::createDataBase();
    Structure::InfraStructureLayer::Database::RealmDatabase::SettingsRepositorySqlite().Add(
        std::make_shared<Structure::CoreLayer::Entities::SettingsEntity>(1, 1, false, 100, 0, 1));
    (void)SettingsUpdateService::GetInstance();
    Globals::PlayingCount = 3;
    ASSERT_NE(process.runState().get<StorageRunSlot>().connection, nullptr);
    ASSERT_TRUE(SettingsUpdateService::HasInstance());

    process.Restart();
    EXPECT_EQ(process.runState().get<StorageRunSlot>().connection, nullptr) << "the connection closed";
    EXPECT_FALSE(SettingsUpdateService::HasInstance());
    EXPECT_EQ(Globals::PlayingCount, 1);
    SqliteDataContext::createDataBase(); // the restarted run opens the same save again
    EXPECT_NE(process.runState().get<StorageRunSlot>().connection, nullptr);
}

TEST(GameRunState, TheStaticsRefuseToRunWithoutARun) {
    EXPECT_THROW((void)static_cast<int>(Globals::PlayingCount), std::logic_error);
    // An engine alone has an empty run state: the game's statics name the slot they lack.
    engine::Engine alone(engine::Engine::Options{ROADBLITZ_CONTENT_DIR});
    try {
        (void)static_cast<int>(Globals::PlayingCount);
        FAIL() << "the playing count was read from a run not composed";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("CoreRunSlot"), std::string::npos) << e.what();
    }
}

} // namespace
