// Barriers and dust storms: what the road's obstacles do to the vehicles that meet them.
#include "StandIns.h"

#include "Structure/ServiceLayer/LandGame/Environment/Controllers/DustStormController.h"
#include "Structure/ServiceLayer/LandGame/Environment/Objects/Barrier.h"

#include "EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Physics.h"

#include <gtest/gtest.h>

namespace {

using namespace effects_test;
using Structure::ServiceLayer::LandGame::Environment::Controllers::DustStormController;
using Structure::ServiceLayer::LandGame::Environment::Objects::Barrier;

constexpr double kFrame = 1.0 / 60.0;

class Obstacles : public testing_support::EngineFixture {
protected:
    Obstacles() : EngineFixture(ROADBLITZ_CONTENT_DIR) {}

    /// A vehicle root with a body, its collider on a child (as authored cars have it), driving at
    /// 300 along z from `z`.
    template <class T>
    T& Vehicle(const std::string& name, float x, float z) {
        // The vehicle component and the body sit on the root while the collider sits on the child,
        // so whatever reacts to the collider has to find its way up to the root.
        engine::GameObject& root = engine().createObject(name);
        root.transform().setPosition({x, 0, z});
        root.addComponent<engine::Rigidbody>().velocity = {0, 0, 300};
        T& vehicle = root.addComponent<T>();
        engine::GameObject& body = engine().createObject(name + " Body");
        body.transform().setParent(&root.transform(), false);
        body.addComponent<engine::BoxCollider>().size = {2, 1.5f, 4};
        return vehicle;
    }
};

TEST_F(Obstacles, DestroyingABarrierRemovesItWithoutAnExplosion) {
    // The flag is tried both ways because a barrier has to give the same result for each.
    for (bool explosion : {true, false}) {
        engine::GameObject& object = engine().createObject("Barrier");
        Barrier& barrier = object.addComponent<Barrier>();
        EXPECT_TRUE(barrier.CanDestroy());
        EXPECT_EQ(barrier.GetGameObject(), &object);
        // Counted while the barrier still exists, so a total one lower means that it went and that
        // no explosion clone was added.
        const std::size_t before = engine().objectCount();
        barrier.Destroy(explosion);
        barrier.Destroy(explosion); // a second hit in the same frame changes nothing
        frames(1);
        EXPECT_EQ(engine().find("Barrier"), nullptr);
        EXPECT_EQ(engine().objectCount(), before - 1) << "nothing was cloned in its place";
    }
}

TEST_F(Obstacles, ADustStormLetsFightingEnemiesSmashBarriersAndEnemyCarsLosePassing) {
    engine::GameObject& storm = engine().createObject("Dust Storm");
    storm.transform().setPosition({0, 0, 100});
    storm.addComponent<DustStormController>();
    auto& volume = storm.addComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    // Around z 100 this spans 80 to 120, and across x from -22 to 22. The cars at x 4 and -4 drive
    // through it; the one at 40 stays outside.
    volume.size = {44, 24, 40};

    StandInEnemy& enemy = Vehicle<StandInEnemy>("Enemy", 4, 0);
    StandInFightingEnemy& fighter = Vehicle<StandInFightingEnemy>("Fighter", -4, 0);
    StandInEnemy& elsewhere = Vehicle<StandInEnemy>("Elsewhere", 40, 0); // drives past beside the storm
    // Ten frames at 5 units bring the cars to z 50 with their fronts at 52, still short of the
    // storm at 80, so this checks the permissions they start with.
    frames(10, kFrame);
    EXPECT_TRUE(enemy.BarrierPassingPermission());
    EXPECT_FALSE(fighter.BarrierDestroyingPermission());

    frames(60, kFrame); // 300 units on: both have crossed the storm and left it again
    // By now the cars are near z 350, far beyond the storm's edge at 120, so these checks also
    // show that leaving the storm does not undo the change.
    EXPECT_FALSE(enemy.BarrierPassingPermission());
    EXPECT_TRUE(fighter.BarrierDestroyingPermission());
    EXPECT_TRUE(elsewhere.BarrierPassingPermission());
    // Confirms that the enemy really got through: a storm that blocked it would have held it near
    // 80.
    EXPECT_GT(enemy.gameObject().transform().position().z, 200);
}

TEST_F(Obstacles, TheAuthoredDustStormIsATriggerAcrossTheRoad) {
    engine::GameObject* authored = engine().resources().load("LandGame/prefabs/DustStorm");
    ASSERT_NE(authored, nullptr);
    engine::GameObject& storm = engine().instantiate(*authored, {0, 0, 200}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(storm.getComponent<DustStormController>(), nullptr);
    StandInEnemy& enemy = Vehicle<StandInEnemy>("Enemy", -8, 0);
    // Sixty frames carry the car from 0 to about 300, past the storm at 200. At x -8 its collider
    // covers -9 to -7, so the authored trigger must reach that far out.
    frames(60, kFrame);
    EXPECT_FALSE(enemy.BarrierPassingPermission()) << "a car in the outer lane drove through untouched";
}

} // namespace
