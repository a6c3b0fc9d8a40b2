// The shared explosion pool: one model per template with the folder's clip, walked in shuffled passes.
#include "Structure/Globals.h"
#include "Structure/ProcessState.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/ExplosionController.h"

#include "EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Render.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using Structure::Globals;
using Structure::ServiceLayer::LandGame::Environment::Controllers::ExplosionController;
using Structure::ServiceLayer::LandGame::Environment::Controllers::ExplosionError;
using testing::HasSubstr;
using testing_support::TempDir;

/// A content folder of our own: explosion templates named as asked, and optionally a clip.
class ExplosionPool : public ::testing::Test {
protected:
    // The folder is joined to the name as plain text, so it must end with a slash. Asking for a
    // clip twice in one folder throws, since copy_file does not overwrite.
    void Write(const std::vector<std::string>& names, bool withClip, const std::string& folder = "boom/") {
        // Each name goes into the JSON unescaped and also becomes the file name, so it must hold
        // no quotes or slashes.
        for (const std::string& n : names)
            dir_.write(folder + n + ".json",
                       R"({ "name": ")" + n + R"(", "components": [ { "type": "ParticleSystem" } ] })");
        if (withClip) {
            // copy_file makes no directories, and none exists yet when the list of names is empty.
            std::filesystem::create_directories(dir_.path() / folder);
            std::filesystem::copy_file(std::filesystem::path(ROADBLITZ_CONTENT_DIR) /
                                           "LandGame/audio/coin_pickup.ogg",
                                       dir_.path() / folder / "bang.ogg");
        }
    }
    void Start() { engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{dir_.path()}); }

    // Each call takes the next explosion from the pool, so calling it moves the pass on.
    static std::string NextName() { return ExplosionController::GetExplosion().ExplosionObject->name(); }

    // Members are destroyed in reverse order: the engine goes first, then the process state, and
    // the content folder last.
    TempDir dir_;
    Structure::ProcessState process_; // a fresh pool per test
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ExplosionPool, FourTemplatesComeOncePerShuffledPass) {
    Write({"a", "b", "c", "d"}, true);
    Start();
    // Seeded before the load, so that a shuffle made while loading is repeatable too.
    engine::Random::seed(20240611);
    ExplosionController::LoadExplosions(engine_->resources(), "boom/");
    ASSERT_EQ(ExplosionController::explosionList().size(), 4u);

    const std::multiset<std::string> all{"a", "b", "c", "d"};
    std::set<std::vector<std::string>> orders;
    // The first draw after the load starts a pass, so groups of four line up with the passes as
    // long as nothing else draws in between.
    for (int pass = 0; pass < 12; ++pass) {
        std::vector<std::string> order;
        for (int i = 0; i < 4; ++i)
            order.push_back(NextName());
        // Sorting the names leaves only the question of who came: a pass of a, b, c, a gives {a,
        // a, b, c} and fails.
        EXPECT_EQ(std::multiset<std::string>(order.begin(), order.end()), all) << "pass " << pass;
        orders.insert(order);
    }
    // Equal orders collapse in the set, so a pool that repeats its first order twelve times would
    // leave a size of 1.
    EXPECT_GT(orders.size(), 1u) << "every pass came in the same order: the pool is not reshuffled";
}

TEST_F(ExplosionPool, EveryModelCarriesTheFirstClipOfTheFolder) {
    Write({"a", "b", "c"}, true);
    Start();
    ExplosionController::LoadExplosions(engine_->resources(), "boom/");
    ASSERT_EQ(ExplosionController::audioClips().size(), 1u);
    // Six draws from three templates make two passes, so models handed out after the first pass
    // ends are checked as well.
    for (int i = 0; i < 6; ++i) {
        auto model = ExplosionController::GetExplosion();
        EXPECT_TRUE(model.ExplosionObject.alive());
        EXPECT_EQ(model.ExplosionClip, ExplosionController::audioClips().front());
    }
}

TEST_F(ExplosionPool, ANewLoadReplacesThePreviousPool) {
    Write({"a", "b"}, true, "first/");
    Write({"x"}, true, "second/");
    Start();
    ExplosionController::LoadExplosions(engine_->resources(), "first/");
    ExplosionController::LoadExplosions(engine_->resources(), "second/");
    // Three draws would be a full pass if the folders had been merged into a, b and x, so a
    // leftover from the first load would have to show.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(NextName(), "x");
}

TEST_F(ExplosionPool, TemplatesWithoutAClipAreRefusedAndThePreviousPoolStays) {
    Write({"kept"}, true, "good/");
    Write({"a", "b"}, false, "silent/");
    Start();
    ExplosionController::LoadExplosions(engine_->resources(), "good/");
    // Caught by hand rather than with EXPECT_THROW because the message is checked too. FAIL
    // returns from the test, so the last check runs only after a refusal.
    try {
        ExplosionController::LoadExplosions(engine_->resources(), "silent/");
        FAIL() << "a folder of templates without a clip was accepted";
    } catch (const ExplosionError& e) {
        EXPECT_THAT(e.what(), HasSubstr("silent/"));
        EXPECT_THAT(e.what(), HasSubstr("no audio clip"));
    }
    // The clip has to be checked before the pool is replaced; otherwise the failed load would
    // leave it emptied or half filled.
    EXPECT_EQ(NextName(), "kept");
}

TEST_F(ExplosionPool, AnEmptyFolderLoadsButHasNothingToGive) {
    // Made directly because Write, given no names and no clip, creates no folder.
    std::filesystem::create_directories(dir_.path() / "empty");
    Start();
    ExplosionController::LoadExplosions(engine_->resources(), "empty/");
    try {
        // The error comes at the draw and not at the load, and its message still names the folder,
        // so the pool must remember where it was loaded from.
        ExplosionController::GetExplosion();
        FAIL() << "an empty pool gave an explosion";
    } catch (const ExplosionError& e) {
        EXPECT_THAT(e.what(), HasSubstr("empty/"));
    }
}

TEST_F(ExplosionPool, TheAuthoredExplosionsHaveBurstsAndAClip) {
    // Start() would open the temporary folder; this test needs the game's own content.
    engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{ROADBLITZ_CONTENT_DIR});
    ExplosionController::LoadExplosions(engine_->resources(), Globals::LandGameExplosions);
    ASSERT_GE(ExplosionController::explosionList().size(), 3u);
    ASSERT_FALSE(ExplosionController::audioClips().empty());
    for (const auto& t : ExplosionController::explosionList()) {
        const auto systems = t->getComponentsInChildren<engine::ParticleSystem>(true);
        // One burst among a template's systems is enough, but the limits in the loop hold for each
        // system, whatever its kind.
        int bursts = 0;
        for (const engine::ParticleSystem* s : systems) {
            if (s->kind == engine::ParticleSystem::Kind::Burst) ++bursts;
            // Enemies destroy their explosion clone 2 seconds after it starts.
            EXPECT_LE(s->lifetime, 2.0f) << t->name();
            // A looping system would keep going until the clone is destroyed instead of ending by
            // itself.
            EXPECT_FALSE(s->loop) << t->name();
            EXPECT_TRUE(s->playOnAwake) << t->name();
        }
        EXPECT_GE(bursts, 1) << t->name();
    }
    // A clone really bursts when it is placed in the scene.
    engine::GameObject& clone = engine_->instantiate(*ExplosionController::GetExplosion().ExplosionObject);
    // Nothing here tells the clone to play, so particles after a single frame show that it starts
    // by itself.
    engine_->frame(1.0 / 60.0);
    // The component is looked up on the clone itself, not its children, so the root of the drawn
    // template must carry a particle system.
    EXPECT_FALSE(clone.getComponent<engine::ParticleSystem>()->particles().empty());
}

} // namespace
