// Mounted guns: the projectile mover, fixed barrels in groups, rotating guns and their shooters.
#include "FightFixture.h"

#include "Structure/ServiceLayer/LandGame/GunsControllers/CenturionGroupController.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/CenturionGunController.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/ProjectileMover.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/RotatorGunController.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/RotatorGunShooter.h"

#include "engine/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace fight_test;
using namespace Structure::ServiceLayer::LandGame::GunsControllers;

// Builds small rigs from JSON or single components, places tagged vehicles in or out of their
// trigger zones, and steps the engine frame by frame to see when projectiles appear. Control runs
// from the zone's contacts to a group or rotating controller, from there to the barrels, and on to
// a ProjectileMover that flies the bolt. The number of clones so far serves as the record of
// shots, so tests compare it before and after. Most timings allow one extra frame, since a gun can
// fire only when a frame comes round.
class Guns : public FightFixture {};

// The `tags` text is pasted in unquoted, so it must be a complete JSON array.
std::string GroupRig(const std::string& tags = R"(["enemyCar"])") {
    std::string guns;
    for (int i = 1; i <= 3; ++i) {
        const std::string n = "G" + std::to_string(i);
        // Subtracting 2 places the three guns at x -1, 0 and 1. The comma is written before each
        // gun except the first, because JSON allows none after the last. Fire point and shooter
        // are both the gun itself, named by a path that starts below the root "Rig".
        guns += std::string(i > 1 ? "," : "") + R"({ "name": ")" + n + R"(", "transform": { "position": [)" +
                std::to_string(i - 2) + R"(, 0, 0] },
              "components": [ { "type": "CenturionGunController", "firePoint": "Group/)" +
                n + R"(", "Shooter": "Group/)" + n +
                R"(", "Projectile": "LandGame/projectiles/tracer_bolt", "ProjectileSpeed": 20 } ] })";
    }
    // The zone is 100 long and centred at 52, so it covers z 2 to 102 in front of the group and is
    // 3 units wide. Targets at z 50 are well inside, and moving one to 5000 takes it out.
    return R"({ "name": "Rig", "components": [ { "type": "Rigidbody" } ], "children": [
      { "name": "Group", "components": [
          { "type": "CenturionGroupController", "tags": )" +
           tags + R"(, "ShootingClip": "LandGame/audio/gunfire_loop" },
          { "type": "BoxCollider", "isTrigger": true, "size": [3, 8, 100], "center": [0, 0, 52] } ],
        "children": [ )" +
           guns + "] } ] }";
}

// Base, body and barrel are nested so that each part adds its own turn to that of its parent, with
// the muzzle 1.5 ahead of the barrel. Tags and firing rate are left out on purpose, so the tests
// also pin down their defaults. The zone is 24 wide and covers z 2 to 102.
const char* kTurretRig = R"({ "name": "Rig", "components": [ { "type": "Rigidbody" } ], "children": [
  { "name": "Turret", "components": [
      { "type": "RotatorGunController", "go_baseRotation": "Turret/Base", "go_GunBody": "Turret/Base/Body",
        "go_barrel": "Turret/Base/Body/Barrel", "barrelRotationSpeed": 720, "shootingClip": "LandGame/audio/rotator_gun",
        "muzzelFlash": "Turret/Base/Body/Barrel/Flash" },
      { "type": "RotatorGunShooter", "firePoint": "Turret/Base/Body/Barrel/Muzzle", "Shooter": "Turret/Base/Body",
        "Projectile": "LandGame/projectiles/tracer_bolt", "ProjectileSpeed": 30 },
      { "type": "BoxCollider", "isTrigger": true, "size": [24, 10, 100], "center": [0, 0, 52] } ],
    "children": [ { "name": "Base", "children": [ { "name": "Body", "transform": { "position": [0, 0.4, 0] },
      "children": [ { "name": "Barrel", "children": [
          { "name": "Muzzle", "transform": { "position": [0, 0, 1.5] } },
          { "name": "Flash", "components": [ { "type": "ParticleSystem", "kind": "Stream", "loop": true,
                                               "playOnAwake": false } ] } ] } ] } ] } ] } ] })";

TEST_F(Guns, AProjectileFliesAlongItsFacingAtItsSpeedThroughItsOwnBody) {
    engine::GameObject& bolt = SpawnContent("LandGame/projectiles/tracer_bolt", {0, 1, 0});
    // The bolt is turned before its speed is set, so it has to fly along the new facing and not
    // along the z axis.
    bolt.transform().setEulerAngles({0, 90, 0}); // facing +x
    auto* mover = bolt.getComponent<ProjectileMover>();
    ASSERT_NE(mover, nullptr);
    mover->SetSpeed(50);
    auto* body = bolt.getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Ten frames of 0.02 s at speed 50 make 10 units.
    frames(10, kFrame);
    EXPECT_NEAR(bolt.transform().position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(bolt.transform().position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(body->velocity.x, 50.0f, 1e-3f);
}

TEST_F(Guns, AFastProjectileMeetsAThinTargetItPassesWithinOneStep) {
    engine::GameObject& target = Vehicle("Wall", "enemyCar", {0, 0, 30});
    auto* collision = target.children().front();
    // The wall is made just 0.2 thick. The bolt goes from z 0 to 60 in one step and is never
    // inside the wall at the end of a step, so testing end positions alone would miss it.
    collision->getComponent<engine::BoxCollider>()->size = {2, 1.5f, 0.2f};
    auto& recorder = collision->addComponent<HitRecorder>();
    engine::GameObject& bolt = SpawnContent("LandGame/projectiles/tracer_bolt", {0, 0.75f, 0});
    bolt.getComponent<ProjectileMover>()->SetSpeed(3000); // 60 units a step: over the wall in one
    frames(3, kFrame);
    // Exactly one hit also rules out a second report of the same contact in the following frames.
    EXPECT_EQ(recorder.hits, 1);
    EXPECT_EQ(Alive("Tracer Bolt"), 0) << "a projectile ends its flight on what it hit";
}

TEST_F(Guns, AProjectileWithATargetHeadsForItAndAnAimKeepsItTurning) {
    engine::GameObject& aimOwner = engine().createObject("Aim");
    auto& aim = aimOwner.addComponent<ProjectileAim>();
    aim.TurnRate = 720;
    // Both rounds use the same path and the same moving target; the aim object is the single
    // difference, so any change in the flight comes from it.
    for (bool homing : {false, true}) {
        SCOPED_TRACE(homing ? "with an aim" : "without an aim");
        engine::GameObject& target = engine().createObject("Target");
        target.transform().setPosition({20, 0, 20});
        engine::GameObject& bolt = SpawnContent("LandGame/projectiles/tracer_bolt");
        auto* mover = bolt.getComponent<ProjectileMover>();
        mover->SetTarget(&target, homing ? &aim : nullptr);
        mover->SetSpeed(20);
        // No frame has run yet, so the heading must have been set by the calls above. A target at
        // (20, 0, 20) lies at 45 degrees, which makes x and z both the square root of one half,
        // about 0.707.
        const glm::vec3 f = bolt.transform().forward();
        EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-3f);
        EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-3f);
        target.transform().setPosition({-20, 0, 20}); // moves away to the other side
        frames(10, kFrame);
        // After 0.2 s the aimed bolt must have swung more than 45 degrees, past straight ahead and
        // over to negative x. The one without an aim keeps its first heading and stays positive.
        EXPECT_EQ(bolt.transform().forward().x < 0, homing);
        engine().destroy(&bolt);
        engine().destroy(&target);
        frames(1, kFrame);
    }
}

TEST_F(Guns, AGroupOfThreeFiresThreeProjectilesPerDelayRateWhileATargetStays) {
    engine::GameObject& rig = Spawn(GroupRig());
    auto* group = rig.find("Group")->getComponent<CenturionGroupController>();
    ASSERT_EQ(group->Guns.size(), 3u);
    engine::GameObject& target = Vehicle("Target", "enemyCar", {0, 0, 50});

    std::vector<double> volleyTimes;
    long long last = Cloned("smallProjectile");
    // Looking after every single frame makes it possible to see each volley on its own. With
    // longer steps two volleys could merge into one jump of six.
    for (int i = 0; i < 60; ++i) { // 1.2 s
        frames(1, kFrame);
        const long long now = Cloned("smallProjectile");
        if (now != last) {
            EXPECT_EQ(now - last, 3) << "one volley fires every gun of the group once";
            volleyTimes.push_back(engine::Time::time());
            last = now;
        }
    }
    // In 1.2 s there is room for five or six volleys, and four leave some slack for the start. The
    // ASSERT also keeps the loop below from passing on an empty list of times.
    ASSERT_GE(volleyTimes.size(), 4u);
    for (std::size_t i = 1; i < volleyTimes.size(); ++i) {
        const double gap = volleyTimes[i] - volleyTimes[i - 1];
        EXPECT_GE(gap, 0.2 - 1e-6);
        EXPECT_LE(gap, 0.2 + kFrame + 1e-6) << "0.2 s plus at most a frame";
    }
    ASSERT_NE(group->ShootingAudioSource(), nullptr);
    EXPECT_TRUE(group->ShootingAudioSource()->isPlaying()) << "the sound loops while the group fires";
    EXPECT_TRUE(group->ShootingAudioSource()->loop);

    // A volley may already be due when the target leaves, so up to three more bolts are accepted.
    // The firm count for the silence is taken only after two full delays and two frames, 0.44 s,
    // have gone by.
    target.transform().setPosition({0, 0, 5000});
    const long long atLeave = Cloned("smallProjectile");
    // The check due next may still see the stays from before the leave; the one after it has none.
    Run(2 * 0.2 + 2 * kFrame);
    EXPECT_FALSE(group->ShootingAudioSource()->isPlaying());
    const long long after = Cloned("smallProjectile");
    EXPECT_LE(after - atLeave, 3) << "at most the volley that was due";
    Run(1);
    EXPECT_EQ(Cloned("smallProjectile"), after) << "no target, no volleys";
}

TEST_F(Guns, AGroupIgnoresCollidersWithoutItsTags) {
    Spawn(GroupRig());
    // The car stands exactly where the target of the previous test stood, so its tag is the one
    // reason for the group to hold its fire.
    Vehicle("Friend", "playerCar", {0, 0, 50});
    Run(1);
    EXPECT_EQ(Cloned("smallProjectile"), 0);
}

TEST_F(Guns, FiredProjectilesAreRemovedAfterTheirDestroyTime) {
    struct Case {
        const char* name;
        float destroyTime; // < 0: the default
        double expected;
    };
    // A negative time means that the field is left alone, so the first case tests the built-in 0.5
    // s. The second shows that an authored value replaces it.
    for (const Case& c : {Case{"default", -1, 0.5}, Case{"authored 1.2", 1.2f, 1.2}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject& gunObject = engine().createObject("Gun");
        gunObject.transform().setPosition({100, 0, 0});
        auto& gun = gunObject.addComponent<CenturionGunController>();
        // One object serves as both fire point and shooter, which is enough for a gun that is told
        // to shoot directly and has no zone or group around it.
        gun.firePoint.reset(&gunObject);
        gun.Shooter.reset(&gunObject);
        gun.Projectile = "LandGame/projectiles/tracer_bolt";
        gun.ProjectileSpeed = 1;
        if (c.destroyTime >= 0) gun.ProjectileDestroyTime = c.destroyTime;
        EXPECT_FLOAT_EQ(gun.ProjectileDestroyTime, static_cast<float>(c.expected));
        gun.Shoot();
        // The two runs close in on the moment of removal. For 0.5 s the bolt must still be there
        // after 0.46 s and be gone after 0.52 s, so removal that comes too early or too late
        // fails.
        Run(c.expected - 2 * kFrame);
        EXPECT_EQ(Alive("Tracer Bolt"), 1);
        Run(3 * kFrame);
        EXPECT_EQ(Alive("Tracer Bolt"), 0);
        engine().destroy(&gunObject);
        frames(1, kFrame);
    }
}

TEST_F(Guns, GunsWithMissingPartsStaySilentInsteadOfFailing) {
    struct Case {
        const char* name;
        bool firePoint;
        const char* projectile;
    };
    // Each case takes away one thing and keeps the others valid, so the silence can be traced to
    // that part. The empty path and the path to nothing are separate cases because a gun could
    // treat "not set" and "not found" differently.
    for (const Case& c :
         {Case{"no fire point", false, "LandGame/projectiles/tracer_bolt"}, Case{"no projectile", true, ""},
          Case{"a projectile path to nothing", true, "LandGame/nothing"}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject& o = engine().createObject("Gun");
        auto& fixed = o.addComponent<CenturionGunController>();
        auto& rotating = o.addComponent<RotatorGunShooter>();
        engine::GameObject& target = engine().createObject("Target");
        if (c.firePoint) {
            fixed.firePoint.reset(&o);
            rotating.firePoint.reset(&o);
        }
        fixed.Projectile = rotating.Projectile = c.projectile;
        // The rotating shooter is given a living target, since a missing one would be a reason of
        // its own to drop the shot and would hide what is being tested.
        rotating.UseTarget = true;
        rotating.Target.reset(&target);
        // Errors are compared with the count before the calls, so earlier ones do not matter.
        // Three rounds show that a gun stays quiet on repeated use too.
        const int errors = engine().hookErrors();
        for (int i = 0; i < 3; ++i) {
            fixed.Shoot();
            fixed.ready();
            rotating.Shoot();
        }
        frames(2, kFrame);
        EXPECT_EQ(engine().hookErrors(), errors);
        EXPECT_EQ(Cloned("smallProjectile"), 0);
        engine().destroy(&o);
        engine().destroy(&target);
        frames(1, kFrame);
    }
}

TEST_F(Guns, AShooterDropsAShotWhoseTargetIsGone) {
    engine::GameObject& o = engine().createObject("Gun");
    auto& shooter = o.addComponent<RotatorGunShooter>();
    // Fire point and projectile are in order here, so the absent target is all that can stop the
    // shot. A dropped shot must not be counted as fired either.
    shooter.firePoint.reset(&o);
    shooter.Projectile = "LandGame/projectiles/tracer_bolt";
    shooter.UseTarget = true; // and no target
    shooter.Shoot();
    frames(1, kFrame);
    EXPECT_EQ(Alive("Tracer Bolt"), 0);
    EXPECT_EQ(shooter.ShotsFired(), 0);
}

TEST_F(Guns, ARotatingGunFiresEveryTenthOfASecondWhileAnEnemyStaysAndStopsWhenItLeaves) {
    engine::GameObject& rig = Spawn(kTurretRig);
    auto* gun = rig.find("Turret")->getComponent<RotatorGunController>();
    // The enemy stands to the side and below the gun, so the gun has to turn and tilt. One
    // straight ahead would pass the aiming checks without any movement.
    engine::GameObject& enemy = Vehicle("Enemy", "enemyCar", {6, -1, 40});

    std::vector<double> shots;
    long long last = 0;
    for (int i = 0; i < 50; ++i) { // 1 s
        frames(1, kFrame);
        const long long now = Cloned("smallProjectile");
        if (now != last) shots.push_back(engine::Time::time());
        // One frame may bring at most one shot, so the gun must not catch up on missed time with a
        // burst.
        EXPECT_LE(now - last, 1);
        last = now;
    }
    // At 0.1 s per shot a second holds about ten. If every gap were stretched by a full frame to
    // 0.12 s, there would still be eight.
    ASSERT_GE(shots.size(), 8u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.1 - 1e-6);
        EXPECT_LE(shots[i] - shots[i - 1], 0.1 + kFrame + 1e-6) << "0.1 s or the first frame after it";
    }
    EXPECT_TRUE(gun->CanFire());
    EXPECT_FLOAT_EQ(gun->CurrentRotationSpeed(), 720);
    EXPECT_TRUE(gun->ShootingAudio()->isPlaying());
    // The base turns about the vertical axis only; the body points at the aim point.
    const glm::vec3 baseForward = rig.find("Turret/Base")->transform().forward();
    // A forward vector with y near 0 shows that the base has not tilted, although the target is
    // lower; the body beneath it has to do that part.
    EXPECT_NEAR(baseForward.y, 0, 1e-4f);
    engine::GameObject* body = rig.find("Turret/Base/Body");
    const glm::vec3 aim = enemy.children().back()->transform().position();
    // Both vectors have length 1, so their dot product is 1 when the body points straight at the
    // aim point, and it falls as the angle grows.
    const glm::vec3 want = glm::normalize(aim - body->transform().position());
    EXPECT_NEAR(glm::dot(body->transform().forward(), want), 1.0f, 1e-3f);
    EXPECT_EQ(gun->Shooter()->Target.get(), enemy.children().back());

    enemy.transform().setPosition({6, 0, 5000});
    // The gun gets two frames to learn that the enemy has left before the count for the silence is
    // taken.
    frames(2, kFrame);
    EXPECT_FALSE(gun->CanFire());
    const long long after = Cloned("smallProjectile");
    Run(1);
    EXPECT_EQ(Cloned("smallProjectile"), after);
    // Each idle turn takes min(1, frame time x 10) of the spin away: 0.8 per turn at 0.02 s frames.
    EXPECT_LT(gun->CurrentRotationSpeed(), 720 * 0.15f) << "the barrel eases to a stop";
    // Repeated factors of 0.8 come close to zero without reaching it: nine idle turns bring 720
    // down to about 97, below the limit of 108, and even fifty leave about 0.01.
    EXPECT_GT(gun->CurrentRotationSpeed(), 0.0f) << "easing, not stopping dead";
    EXPECT_FALSE(gun->ShootingAudio()->isPlaying());
}

TEST_F(Guns, ARotatingGunKeepsItsFirstTargetUntilATaggedVehicleLeaves) {
    engine::GameObject& rig = Spawn(kTurretRig);
    auto* gun = rig.find("Turret")->getComponent<RotatorGunController>();
    // Both vehicles are in the zone from the start and both have tags that the gun accepts, so it
    // has a real choice and must stay with the one it took.
    engine::GameObject& first = Vehicle("First", "enemyCar", {-4, 0, 30});
    engine::GameObject& second = Vehicle("Second", "fightingEnemyCar", {4, 0, 40});
    // The vehicle's last child is its aim point, and that child is what the gun stores as its
    // target, not the vehicle's root.
    auto marker = [](engine::GameObject& v) { return v.children().back(); };

    Run(0.5);
    EXPECT_EQ(gun->go_target.get(), marker(first));
    first.transform().setPosition({-4, 0, 5000}); // leaves
    Run(0.3);
    EXPECT_TRUE(gun->CanFire());
    EXPECT_EQ(gun->go_target.get(), marker(second)) << "the one still inside is taken next";
}

TEST_F(Guns, ARotatingGunTakesNoTargetItShouldNot) {
    struct Case {
        const char* name;
        const char* tag;
        bool centerPoint;
    };
    // The first vehicle has an aim point but the wrong tag, the second the right tag but no aim
    // point. Together they show that both are needed.
    for (const Case& c : {Case{"the player's car under the default tags", "playerCar", true},
                          Case{"a vehicle without an aim point", "enemyCar", false}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject& rig = Spawn(kTurretRig);
        auto* gun = rig.find("Turret")->getComponent<RotatorGunController>();
        engine::GameObject& v = Vehicle("Vehicle", c.tag, {0, 0, 30}, c.centerPoint);
        // The clone count is not reset between cases, so each one compares with its own start.
        // Half a second would be enough for about five shots at the default rate.
        const long long before = Cloned("smallProjectile");
        Run(0.5);
        EXPECT_FALSE(gun->CanFire());
        EXPECT_EQ(Cloned("smallProjectile"), before);
        // A rig left behind would still be watching the same zone when the next case puts its
        // vehicle there.
        engine().destroy(&rig);
        engine().destroy(&v);
        frames(1, kFrame);
    }
}

TEST_F(Guns, ATargetDestroyedBetweenTheContactAndTheAimIsNotShotAt) {
    engine::GameObject& rig = Spawn(kTurretRig);
    auto* gun = rig.find("Turret")->getComponent<RotatorGunController>();
    // A slow rate leaves a wide gap between shots, so the enemy can be destroyed while the gun is
    // engaged but not yet due to fire.
    gun->FiringRate = 0.5f;
    engine::GameObject& enemy = Vehicle("Enemy", "enemyCar", {0, 0, 30});
    Run(0.6); // engaged, and waiting for its next shot
    ASSERT_TRUE(gun->CanFire());
    const long long before = Cloned("smallProjectile");
    engine().destroy(&enemy);
    // The second 0.6 s is longer than the 0.5 s between shots, so the next shot falls due within
    // it and would show up in the count. The check for hook errors adds that the gun did not
    // stumble over the destroyed target.
    Run(0.6);
    EXPECT_FALSE(gun->CanFire());
    EXPECT_EQ(Cloned("smallProjectile"), before);
    EXPECT_EQ(engine().hookErrors(), 0);
}

} // namespace
