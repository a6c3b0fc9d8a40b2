// The missile battery and its tracking rockets.
#include "FightFixture.h"
#include "LogCapture.h"

#include "Structure/ServiceLayer/LandGame/GunsControllers/FightingGame_old/MissileBatteryController.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/FightingGame_old/TracerRocketController.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace fight_test;
using Structure::ServiceLayer::LandGame::GunsControllers::FightingGame_old::MissileBatteryController;
using Structure::ServiceLayer::LandGame::GunsControllers::FightingGame_old::TracerRocketController;

// Flies tracking rockets through a driven engine, first singly and then under a battery, and
// checks their speed, removal and damage. The rocket text built here is spliced into a rack, or
// spawned alone, and the flight begins once a rocket has its target and is launched. A single
// rocket gets both from the test, while the battery picks targets from whatever enters its trigger
// box. Results are read from the controllers, the damage recorder and lookups by name. A struck,
// expired or targetless rocket is removed, so code that runs past that point holds a Ref or
// searches again.
std::string RocketJson(const std::string& name, float x, int expire = 6, float track = 1,
                       float hitDistance = 3) {
    // The fireParticle path starts with the rocket's own name, so it resolves from the object
    // above the rocket. A rocket spawned as the root needs that prefix cut off.
    return R"({ "name": ")" + name + R"(", "transform": { "position": [)" + std::to_string(x) + R"(, 0, 0] },
      "components": [ { "type": "Rigidbody", "isKinematic": true },
        { "type": "SphereCollider", "isTrigger": true, "radius": 0.5 },
        { "type": "TracerRocketController", "Speed": 5, "LookSpeed": 2, "TimeTillTrack": )" +
           std::to_string(track) + R"(, "DistanceTillStopLooking": )" + std::to_string(hitDistance) +
           R"(, "TimeTillExpire": )" + std::to_string(expire) + R"(, "fireParticle": ")" + name +
           R"(/Flame" } ],
      "children": [ { "name": "Flame", "active": false } ] })";
}

class Missiles : public FightFixture {
protected:
    /// A rack (a body that stands still) holding rockets as children.
    engine::GameObject& Rack(const std::string& rockets, const std::string& battery = "") {
        // The battery text lands right after the Rigidbody entry, so it must begin with a comma.
        // The rockets text is a comma-separated list, and an empty one gives a rack with no
        // children.
        return Spawn(R"({ "name": "Rack", "components": [ { "type": "Rigidbody", "isKinematic": true } )" +
                     battery + R"( ], "children": [ )" + rockets + "] }");
    }

    /// A target vehicle whose aim point is what the rockets chase; its root takes the damage.
    engine::GameObject& Target(const std::string& name, const glm::vec3& at,
                               const std::string& tag = "enemyCar") {
        engine::GameObject& v = Vehicle(name, tag, at);
        v.addComponent<DamageRecorder>();
        return v;
    }
    // Relies on the aim point being the last child of the vehicle; a child added after it would be
    // returned instead.
    static engine::GameObject* AimOf(engine::GameObject& v) { return v.children().back(); }
};

TEST_F(Missiles, ARocketRidesWithTheRackThenTracksAHundredTimesFaster) {
    engine::GameObject& rack = Rack(RocketJson("Rocket", 0));
    auto* rocket = rack.find("Rocket")->getComponent<TracerRocketController>();
    engine::GameObject& far = engine().createObject("Far");
    // At 500 units a second this distance takes 200 seconds, so neither a strike nor a change of
    // course can disturb the speeds measured here.
    far.transform().setPosition({0, 0, 100000});
    rocket->TargetObject.reset(&far);
    rocket->Launch();
    EXPECT_TRUE(rack.find("Rocket/Flame")->activeSelf());
    // TimeTillTrack is 1 second, so this sample falls before tracking starts and the one after the
    // next run, at 1.1 seconds, falls after it.
    Run(0.5);
    engine::GameObject* r = engine().find("Rack")->find("Rocket");
    ASSERT_NE(r, nullptr) << "still in the rack";
    EXPECT_NEAR(r->transform().position().z, 2.5f, 0.15f) << "5 units a second";
    Run(0.6);
    ASSERT_FALSE(rack.find("Rocket")) << "detached once tracking starts";
    engine::GameObject* free = engine().find("Rocket");
    ASSERT_NE(free, nullptr);
    // Measured from a point after the switch, so the slow stretch in the rack stays out of the
    // sum: 0.2 s at 500 units a second is 100 units.
    const float z0 = free->transform().position().z;
    Run(0.2);
    EXPECT_NEAR(free->transform().position().z - z0, 100.0f, 1.0f) << "500 units a second";
    EXPECT_FLOAT_EQ(rocket->Speed, 500);
    // The turning speed grows by its own factor, from 2 to 160, which is eighty times and not the
    // hundred of the flight speed.
    EXPECT_EQ(rocket->LookSpeed, 160);
}

TEST_F(Missiles, ARocketWithNoRackAboveItKeepsItsSpeedWhenTrackingStarts) {
    // Launched from the road itself (no rack to leave): the speed-up belongs to leaving the rack.
    std::string json = RocketJson("Loose", 0);
    // The 11 is the length of "Loose/Flame". The plain name earlier in the text is not followed by
    // a slash, so the search cannot stop there.
    json.replace(json.find("Loose/Flame"), 11, "Flame"); // on the root itself
    engine::GameObject& loose = Spawn(json);
    auto* rocket = loose.getComponent<TracerRocketController>();
    engine::GameObject& far = engine().createObject("Far");
    far.transform().setPosition({0, 0, 100000});
    rocket->TargetObject.reset(&far);
    rocket->Launch();
    // Runs half a second past TimeTillTrack, so a speed-up tied to tracking alone would show: 1.5
    // s at 5 units a second is 7.5 units.
    Run(1.5);
    ASSERT_NE(engine().find("Loose"), nullptr);
    EXPECT_FLOAT_EQ(rocket->Speed, 5);
    EXPECT_EQ(rocket->LookSpeed, 2);
    EXPECT_NEAR(loose.transform().position().z, 7.5f, 0.3f) << "5 units a second all along";
}

TEST_F(Missiles, ARocketThatNeverStrikesIsRemovedJustAfterItsExpiry) {
    engine::GameObject& rack = Rack(RocketJson("Rocket", 0, 6));
    auto* rocket = rack.find("Rocket")->getComponent<TracerRocketController>();
    engine::GameObject& far = engine().createObject("Far");
    far.transform().setPosition({0, 0, 1e7f});
    rocket->TargetObject.reset(&far);
    rocket->Launch();
    // The two samples stand on either side of the 6 second expiry: still there at 5.98, gone at
    // 6.04.
    Run(5.98);
    EXPECT_EQ(Alive("Rocket"), 1);
    Run(0.06);
    EXPECT_EQ(Alive("Rocket"), 0);
}

TEST_F(Missiles, ARocketStrikesOnceWhenContactAndDistanceComeInTheSameFrame) {
    // Has to exist before the rocket flies, since the strike message is looked up in it at the
    // end.
    const game_support::LogCapture log;
    engine::GameObject& target = Target("Enemy", {0, -0.75f, 40});
    // The aim point has a collider of its own, so the rocket can touch it: contact (radii 7.5 and
    // 0.5) and the strike distance (8) come in the same frame.
    AimOf(target)->addComponent<engine::SphereCollider>().isTrigger = true;
    AimOf(target)->getComponent<engine::SphereCollider>()->radius = 7.5f;
    // Tracking starts after 0.02 s, so nearly the whole approach is flown at full speed.
    engine::GameObject& rack = Rack(RocketJson("Rocket", 0, 6, 0.02f, 8));
    auto* rocket = rack.find("Rocket")->getComponent<TracerRocketController>();
    rocket->TargetObject.reset(AimOf(target));
    rocket->Launch();
    auto* health = target.getComponent<DamageRecorder>();
    // The raw rocket pointer must not be used once the rocket is removed, so the loop asks this
    // reference instead.
    engine::Ref<TracerRocketController> ref(rocket);
    // The one second limit ends the loop when no strike happens; the check below then fails
    // instead of the test hanging.
    while (ref.alive() && engine::Time::time() < 1)
        frames(1, kFrame);
    EXPECT_FALSE(ref.alive()) << "removed at the end of the frame it struck in";
    // Runs on after the strike so that a second hit, from the other of the two triggers, would
    // still be counted.
    Run(0.3);
    EXPECT_EQ(health->decreases, 1);
    EXPECT_FLOAT_EQ(health->taken, 100);
    EXPECT_EQ(Alive("Rocket"), 0);
    EXPECT_NE(
        log.text().find("The Tracer Has Been Termniated Successfully Hitting the Specified Target: <Enemy "
                        "CenterPoint>"),
        std::string::npos);
}

TEST_F(Missiles, ARocketWhoseTargetGoesIsRemovedWithoutDamage) {
    engine::GameObject& target = Target("Enemy", {0, 0, 400});
    engine::GameObject& rack = Rack(RocketJson("Rocket", 0, 6, 0.1f, 3));
    auto* rocket = rack.find("Rocket")->getComponent<TracerRocketController>();
    rocket->TargetObject.reset(AimOf(target));
    rocket->Launch();
    // By now the rocket has flown about 0.1 s at 5 and 0.1 s at 500 units a second, some 50 units
    // of the 400, so it cannot have struck.
    Run(0.2);
    engine::Ref<TracerRocketController> ref(rocket);
    engine().destroy(&target);
    frames(1, kFrame);
    EXPECT_FALSE(ref.alive()) << "removed in the frame its target went";
    EXPECT_EQ(Alive("Rocket"), 0);
    EXPECT_EQ(engine().hookErrors(), 0);
}

TEST_F(Missiles, ABatteryOfFourWaitsForANewTargetAndForThePreviousRocket) {
    std::string rockets;
    for (int i = 1; i <= 4; ++i)
        rockets +=
            std::string(i > 1 ? "," : "") + RocketJson("Rocket" + std::to_string(i), float(i), 6, 0.1f, 3);
    // The trigger box reaches from z 5 to z 405 and 12 units to either side, so it holds both
    // targets but not the rockets, which start at z 0.
    engine::GameObject& rack = Rack(rockets, R"(, { "type": "MissileBatteryController",
        "rokets": ["Rocket1", "Rocket2", "Rocket3", "Rocket4"], "fireRate": 0.1 },
        { "type": "BoxCollider", "isTrigger": true, "size": [24, 10, 400], "center": [0, 0, 205] })");
    auto* battery = rack.getComponent<MissileBatteryController>();
    int finished = 0;
    struct Counter : engine::Trackable {
        int* n;
        void hit() { ++*n; }
    } counter;
    // Set before the counter is subscribed, because hit() writes through this pointer.
    counter.n = &finished;
    battery->FinishedObservable.add({&counter, &Counter::hit});
    battery->StartAimAndFire();
    Run(0.5);
    EXPECT_EQ(battery->Launched(), 0) << "no enemy has entered yet";

    engine::GameObject& first = Target("First", {0, 0, 350});
    frames(2, kFrame);
    EXPECT_EQ(battery->Launched(), 1) << "the first rocket goes at once";
    engine::GameObject& second = Target("Second", {4, 0, 380});
    (void)second;
    // Three times the fire rate of 0.1 s, so only the rocket in the air can be holding the second
    // one back. That rocket is near z 100 of 350.
    Run(0.3);
    EXPECT_EQ(battery->Launched(), 1) << "the second waits while the first still flies";
    EXPECT_EQ(Alive("Rocket1"), 1);
    // The first rocket needs about 0.8 s to its target, so this covers its strike and the launch
    // of the second.
    Run(1.5);
    EXPECT_EQ(first.getComponent<DamageRecorder>()->decreases, 1);
    EXPECT_EQ(battery->Launched(), 2) << "then it goes at the enemy seen meanwhile";
    Run(2);
    EXPECT_EQ(battery->Launched(), 2) << "and the third waits for a new enemy";
    // Two of the four rockets are still unfired, so the battery must not have reported its end.
    EXPECT_EQ(finished, 0);
}

TEST_F(Missiles, ABatteryWithoutRocketsFinishesAtOnceAndTakesOnlyItsTag) {
    engine::GameObject& rack = Rack("", R"(, { "type": "MissileBatteryController", "fireRate": 0.1 },
        { "type": "BoxCollider", "isTrigger": true, "size": [24, 10, 400], "center": [0, 0, 205] })");
    auto* battery = rack.getComponent<MissileBatteryController>();
    EXPECT_EQ(battery->EnemyTag, "enemyCar");
    battery->StartAimAndFire();
    EXPECT_TRUE(battery->Finished());

    // Stands well inside the trigger box, so its tag is the only thing that can keep it from being
    // chosen.
    Target("Fighter", {0, 0, 100}, "fightingEnemyCar");
    Run(0.2);
    EXPECT_FALSE(battery->targetObject.alive()) << "\"fightingEnemyCar\" is not the default target tag";
    engine::GameObject& enemy = Target("Enemy", {4, 0, 100});
    Run(0.2);
    // The battery keeps the aim point, not the vehicle's root, and goes on taking targets even
    // though it has already finished.
    EXPECT_EQ(battery->targetObject.get(), AimOf(enemy));
}

} // namespace
