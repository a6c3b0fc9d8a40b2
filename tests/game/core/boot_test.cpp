/*
 * Pins the exact resource paths, the data folder path and the starting playing count, then drives
 * the boot scene frame by frame to check how its bar fills and which scene follows. The boot tests
 * write small scene files to a temporary content root, start an engine on it and step it by hand,
 * so the handover can be counted in frames. The last test runs the same steps over the shipped
 * content. Scene files have to be written before the engine loads "boot".
 */
#include "Global/DatabaseManager.h"
#include "Structure/Globals.h"
#include "Structure/ProcessState.h"

#include "EngineFixture.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Structure::Globals;
using testing_support::TempDir;

TEST(Globals, ResourcePathsAreExact) {
    // Resource paths are case- and space-sensitive: every character counts.
    const std::vector<std::pair<std::string, std::string>> paths{
        {Globals::SharedResources(), "shared"},
        {Globals::LandGameURl(), "LandGame/"},
        {Globals::LandGameExplosions, "LandGame/explosions/"},
        {Globals::LandgamePlayersUrl(), "LandGame/players/"},
        {Globals::LandGameControllersUrl(), "LandGame/Controllers/"},
        {Globals::LandGameScenesUrl(), "LandGame/scenes/"},
        {Globals::LandGameEnemiesUrl(), "LandGame/enemies/"},
        {Globals::LandGameFightingEnemiesUrl(), "LandGame/fighting Enemies/"},
        {Globals::LandGameBarriersUrl(), "LandGame/barriers/"},
        {Globals::LandGameHugeBarriersUrl(), "LandGame/huge Barriers/"},
        {Globals::LandGameCoinsUrl(), "LandGame/prefabs/coins/CoinsGroup"},
    };
    for (const auto& [actual, expected] : paths)
        EXPECT_EQ(actual, expected);
    EXPECT_EQ(Globals::MaxLevel, 10);
    // The count is read from the current run and throws std::logic_error when there is none, so
    // this object has to stay alive for the check below.
    const Structure::ProcessState run; // the count is a run's: a new one starts at 1
    EXPECT_EQ(Globals::PlayingCount, 1);
}

TEST(Globals, BaseDataPathFollowsTheDataFolderOnEveryRead) {
    // The data path is shared by the whole process, so it is put back at the end; the checks
    // between are EXPECTs, which do not return early and skip that. The first folder is given
    // without a trailing slash and the second with one: both must read back with exactly one.
    const std::string saved = engine::Application::persistentDataPath();
    TempDir first, second;
    engine::Application::setPersistentDataPath(first.path());
    EXPECT_EQ(Globals::BaseDataPath(), first.path().string() + "/");
    engine::Application::setPersistentDataPath(second.path().string() + "/");
    EXPECT_EQ(Globals::BaseDataPath(), second.path().string() + "/");
    engine::Application::setPersistentDataPath(saved);
}

// A content root that holds only the scenes a case needs.
class BootScene : public ::testing::Test {
protected:
    static constexpr const char* kBoot = R"({ "objects": [
        { "name": "Canvas", "components": [ { "type": "Canvas" } ],
          "children": [ { "name": "LoadingBar", "components": [ { "type": "ProgressBar" } ] } ] },
        { "name": "Boot", "components": [ { "type": "DatabaseManager", "_LoadingBar": "Canvas/LoadingBar" } ] } ] })";
    // Stands in for any destination scene, since the tests look only at which scene became active.
    static constexpr const char* kEmpty = R"({ "objects": [ { "name": "Marker" } ] })";

    void start(const std::vector<std::string>& otherScenes, const char* boot = kBoot) {
        dir_.write("scenes/boot.json", boot);
        for (const std::string& name : otherScenes)
            dir_.write("scenes/" + name + ".json", kEmpty);
        startWith(dir_.path());
    }

    void startWith(const std::filesystem::path& contentRoot) {
        engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{contentRoot});
        // Added before the load below so that "boot" itself is the first name recorded.
        engine_->sceneLoaded.add(engine::Callback<const std::string&>::lambda(
            [this](const std::string& name) { entered_.push_back(name); }));
        engine_->loadSceneNow("boot");
        // Stays null when the scene has no ProgressBar.
        bar_ = engine_->findObjectOfType<engine::ProgressBar>();
    }

    void frame() { engine_->frame(1.0 / 60.0); }
    std::string scene() { return engine_->activeScene().name(); }

    /// Frames until the boot scene is left (at most `limit`); returns how many ran.
    int framesUntilHandover(int limit = 1000) {
        int n = 0;
        // The limit keeps a boot that never hands over from hanging the test; it then returns the
        // limit, which fails the expected count.
        while (scene() == "boot" && n < limit) {
            frame();
            ++n;
        }
        return n;
    }

    TempDir dir_;
    // Declared before engine_, so the run exists when the engine is created and is destroyed only
    // after it.
    Structure::ProcessState process_; // a fresh one per test: no bar from an earlier boot
    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<engine::ProgressBar> bar_;
    std::vector<std::string> entered_;
};

TEST_F(BootScene, BarRisesEightyTimesThenLevelSceneLoads) {
    start({"level_1", "comming soon"});
    ASSERT_TRUE(bar_);
    for (int k = 1; k <= 80; ++k) {
        frame();
        ASSERT_EQ(scene(), "boot") << "left the boot scene after " << k << " increments";
        // The bar starts at 1 and gains 1.25 a frame: 2.25 after the first, 99.75 after the 79th,
        // and the 80th would give 101 but is capped at 100. The scene changes on frame 81, so the
        // full bar is still on screen for one frame.
        EXPECT_FLOAT_EQ(bar_->value(), std::min(1.0f + 1.25f * float(k), 100.0f)) << "increment " << k;
    }
    EXPECT_EQ(DatabaseManager::loadingBar().get(), bar_.get());
    frame();
    EXPECT_EQ(scene(), "level_1");
    EXPECT_EQ(entered_, (std::vector<std::string>{"boot", "level_1"}));
    EXPECT_EQ(engine_->hookErrors(), 0);
}

TEST_F(BootScene, WithoutTheLevelSceneTheComingSoonSceneLoads) {
    start({"comming soon"});
    EXPECT_EQ(framesUntilHandover(), 81);
    EXPECT_EQ(scene(), "comming soon");
    EXPECT_EQ(engine_->hookErrors(), 0);
}

TEST_F(BootScene, BarWaitsInGameTimeSoAPauseHoldsIt) {
    start({"level_1"});
    frame();
    ASSERT_FLOAT_EQ(bar_->value(), 2.25f);
    engine::Time::setTimeScale(0);
    // 200 frames is well past the 81 a boot takes, so a bar that ignored the time scale would have
    // handed over by now.
    for (int i = 0; i < 200; ++i)
        frame();
    EXPECT_FLOAT_EQ(bar_->value(), 2.25f);
    EXPECT_EQ(scene(), "boot");
    engine::Time::setTimeScale(1);
    // One of the 81 frames ran before the pause, and the paused ones count for nothing, which
    // leaves 80.
    EXPECT_EQ(framesUntilHandover(), 80);
    EXPECT_EQ(scene(), "level_1");
}

TEST_F(BootScene, MissingBarStillHandsOverOnTime) {
    start({"level_1"},
          R"({ "objects": [ { "name": "Boot", "components": [ { "type": "DatabaseManager" } ] } ] })");
    EXPECT_FALSE(bar_);
    // The same 81 frames as with a bar: the handover must not depend on having one to fill.
    EXPECT_EQ(framesUntilHandover(), 81);
    EXPECT_EQ(scene(), "level_1");
    EXPECT_EQ(engine_->hookErrors(), 0);
}

TEST_F(BootScene, ShippedScenesLoadAndBootHandsOverToTheLevel) {
    startWith(ROADBLITZ_CONTENT_DIR);
    ASSERT_TRUE(bar_) << "the boot scene has no loading bar";
    // Loading the scene does not publish the bar; the first frame does. This holds only because
    // the run is fresh.
    EXPECT_EQ(DatabaseManager::loadingBar().get(), nullptr);
    frame();
    EXPECT_EQ(DatabaseManager::loadingBar().get(), bar_.get());
    EXPECT_EQ(framesUntilHandover(), 80);
    EXPECT_EQ(scene(), "level_1");
    EXPECT_NE(engine_->findWithTag("MainCamera"), nullptr);

    // Boot goes to level_1 whenever that scene exists, so the fallback scene has to be loaded
    // directly to be checked.
    engine_->loadSceneNow("comming soon");
    EXPECT_NE(engine_->findObjectOfType<engine::Text>(), nullptr);
    EXPECT_EQ(engine_->hookErrors(), 0);
}

} // namespace
