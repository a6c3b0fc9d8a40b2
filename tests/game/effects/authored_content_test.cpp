// What the game's code expects of the authored road content: tags, contracts and extents.
#include "Structure/CoreLayer/Interfaces/Objects/IBarrier.h"
#include "Structure/Globals.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/AudioController.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/MoverCoinsLauncher.h"
#include "Structure/ServiceLayer/LandGame/Environment/Objects/MoverCoin.h"
#include "Structure/TopLayer/Controllers/DestructionController.h"
#include "Structure/TopLayer/Controllers/EndController.h"

#include "EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Structure::Globals;
using Structure::CoreLayer::Interfaces::Objects::IBarrier;
using Structure::ServiceLayer::LandGame::Environment::Controllers::AudioController;
using Structure::ServiceLayer::LandGame::Environment::Controllers::MoverCoinsLauncher;
using Structure::ServiceLayer::LandGame::Environment::Objects::MoverCoin;
using Structure::TopLayer::Controllers::DestructionController;
using Structure::TopLayer::Controllers::EndController;

// Lanes are 4 apart at x = 8, 4, 0, -4, -8; lane 2 is the middle one.
constexpr float kLaneWidth = 4;
// Centre of the outermost lanes. Half a lane further in, at 8 - 2 = 6, runs the line between an
// outer lane and its neighbour; half a lane further out, at 10, the outer lane ends.
constexpr float kOuterLaneX = 8;

// Tags and components are read straight from the loaded templates. Extents need an instance in the
// world, which is why only the tests that measure colliders instantiate anything.
class AuthoredContent : public testing_support::EngineFixture {
protected:
    AuthoredContent() : EngineFixture(ROADBLITZ_CONTENT_DIR) {}

    /// World bounds of the template's root collider once placed at the origin.
    engine::Bounds RootBounds(const engine::GameObject& t) {
        // At the origin and unrotated (glm's quaternion takes w first), the bounds read directly
        // as reach to each side of the object's own position, so they can be compared with lane
        // lines around x = 0.
        engine::GameObject& clone = engine().instantiate(t, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        auto* collider = clone.getComponent<engine::Collider>();
        // A fatal assertion cannot be used in a function that returns a value, so a missing
        // collider is recorded as a failure and empty bounds are returned, letting the remaining
        // templates still be checked.
        EXPECT_NE(collider, nullptr) << t.name();
        return collider != nullptr ? collider->worldBounds() : engine::Bounds{};
    }
};

TEST_F(AuthoredContent, BarriersAreTaggedDestroyableObstaclesThatFitOneLane) {
    const auto barriers = engine().resources().loadAll(Globals::LandGameBarriersUrl());
    // Without a minimum count an empty or misnamed content folder would skip the loop and the test
    // would pass with nothing checked.
    ASSERT_GE(barriers.size(), 4u);
    for (engine::GameObject* t : barriers) {
        EXPECT_EQ(t->tag(), "barrier") << t->name();
        EXPECT_NE(t->getComponent<IBarrier>(), nullptr) << t->name();
        const engine::Bounds b = RootBounds(*t);
        // Strictly less than 4, so a barrier standing in the centre of its lane leaves both
        // neighbours open.
        EXPECT_LT(b.size().x, kLaneWidth) << t->name() << " would block two lanes";
        EXPECT_GE(b.size().z, 3.0f) << t->name() << " is too thin to be met by a fast car";
    }
}

TEST_F(AuthoredContent, HugeBarriersCloseTheMiddleLaneAndReachIntoItsNeighbours) {
    const auto huge = engine().resources().loadAll(Globals::LandGameHugeBarriersUrl());
    ASSERT_GE(huge.size(), 2u);
    for (engine::GameObject* t : huge) {
        EXPECT_EQ(t->tag(), "barrier") << t->name();
        EXPECT_NE(t->getComponent<IBarrier>(), nullptr) << t->name();
        // The sides are checked one by one, because a wide barrier set off centre could have the
        // right total width and still leave one side open. The least reach is 2 + 1 = 3 and the
        // limit is 8 - 2 = 6: bounds from -3.5 to 3.5 pass, from -5 to 2.5 they fail.
        const engine::Bounds b = RootBounds(*t);
        // Past the lane lines at +-2 and into the neighbouring lanes, short of the outer lanes.
        EXPECT_LE(b.min.x, -kLaneWidth / 2 - 1) << t->name();
        EXPECT_GE(b.max.x, kLaneWidth / 2 + 1) << t->name();
        EXPECT_GT(b.min.x, -(kOuterLaneX - kLaneWidth / 2)) << t->name();
        EXPECT_LT(b.max.x, kOuterLaneX - kLaneWidth / 2) << t->name();
    }
}

TEST_F(AuthoredContent, TheCoinGroupHoldsAtLeastEightGoldenCoinsWithTriggers) {
    engine::GameObject* group = engine().resources().load(Globals::LandGameCoinsUrl());
    ASSERT_NE(group, nullptr);
    EXPECT_NE(group->getComponent<MoverCoinsLauncher>(), nullptr);
    const auto coins = group->getComponentsInChildren<MoverCoin>(true);
    EXPECT_GE(coins.size(), 8u);
    for (const MoverCoin* coin : coins) {
        const engine::GameObject& o = coin->gameObject();
        EXPECT_EQ(o.tag(), "goldenCoin") << o.name();
        // The collider is dereferenced just below, so the test has to stop here when a coin has
        // none.
        const auto* collider = o.getComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr) << o.name();
        EXPECT_TRUE(collider->isTrigger) << o.name();
        // The flight tests work from these values: they launch this same group and take the
        // starting speed as distance divided by 1 second. Changing the authored numbers means
        // checking those tests too.
        EXPECT_FLOAT_EQ(coin->JumpBeforeMove, 10);
        EXPECT_FLOAT_EQ(coin->MovingTime(), 1);
    }
}

TEST_F(AuthoredContent, TheEndControllerCarriesTheWinLineAndThenTheFinishLineAcrossAllLanes) {
    engine::GameObject* t = engine().resources().load("LandGame/level/EndController");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tag(), "endController");
    ASSERT_NE(t->getComponent<EndController>(), nullptr);
    EXPECT_GT(t->getComponent<EndController>()->deltaZ, 0);
    engine::GameObject& clone = engine().instantiate(*t, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    std::vector<engine::Bounds> lines;
    // The order matters: the bounds are stored in this order and compared by index after the loop.
    // Each string serves both as the name of the child to find and as the tag it must carry.
    for (const char* tag : {"deadLine", "deadLine2"}) {
        engine::GameObject* line = clone.find(tag);
        ASSERT_NE(line, nullptr) << tag;
        EXPECT_EQ(line->tag(), tag);
        auto* collider = line->getComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr) << tag;
        EXPECT_TRUE(collider->isTrigger) << tag;
        const engine::Bounds b = collider->worldBounds();
        // The outer lanes end at 8 + 2 = 10, so the trigger must reach beyond 10 on both sides to
        // leave no gap at the edge of the road.
        EXPECT_LT(b.min.x, -kOuterLaneX - 2) << tag;
        EXPECT_GT(b.max.x, kOuterLaneX + 2) << tag;
        EXPECT_LE(b.min.y, 0) << tag;
        EXPECT_GE(b.max.y, 70) << tag << ": a flying car must cross it too";
        // Something that moves less than the trigger's depth in one step must stand inside it
        // after at least one step; 25 units therefore cover any step shorter than that.
        EXPECT_GE(b.size().z, 25) << tag << ": a car at full speed must not step over it";
        lines.push_back(b);
    }
    // Compares the far edge of the first trigger with the near edge of the second, so the two may
    // not even touch. Both bounds are present here, since a missing line ends the test inside the
    // loop.
    EXPECT_GT(lines[1].min.z, lines[0].max.z) << "the finish line lies beyond the win line";
}

TEST_F(AuthoredContent, TheLevelSingletonsCarryTheTagsTheGameControllerLooksFor) {
    engine::GameObject* destruction = engine().resources().load("LandGame/level/DestructionController");
    ASSERT_NE(destruction, nullptr);
    EXPECT_EQ(destruction->tag(), "destructionController");
    ASSERT_NE(destruction->getComponent<DestructionController>(), nullptr);
    // Only the sign is fixed, and it is the opposite of the end controller's offset; the distance
    // itself can be tuned in the content without touching this test.
    EXPECT_LT(destruction->getComponent<DestructionController>()->DeltaZ, 0);

    engine::GameObject* audio = engine().resources().load("LandGame/level/AudioController");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->tag(), "audioController");
    EXPECT_NE(audio->getComponent<AudioController>(), nullptr);
}

} // namespace
