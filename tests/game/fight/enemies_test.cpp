// Enemy cars and fighting enemies: speed, height, health and death, their contacts, the gun pair
// and holding station on the player's car.
#include "FightFixture.h"

#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyCar.h"
#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyCollisionController.h"
#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyTowGunsController.h"
#include "Structure/ServiceLayer/LandGame/Environment/Objects/MoverCoin.h"
#include "Structure/ServiceLayer/LandGame/FightingEnemyControllers/FightingEnemy.h"
#include "Structure/ServiceLayer/LandGame/FightingEnemyControllers/PlayerCatch.h"

#include "Structure/CoreLayer/Interfaces/NotImplementedError.h"
#include "Structure/CoreLayer/Models/FightingEnemyModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace fight_test;
using Structure::CoreLayer::Interfaces::NotImplementedError;
using Structure::ServiceLayer::LandGame::EnemyControllers::EnemyCar;
using Structure::ServiceLayer::LandGame::EnemyControllers::EnemyTowGunsController;
using Structure::ServiceLayer::LandGame::Environment::Objects::MoverCoin;
using Structure::ServiceLayer::LandGame::FightingEnemyControllers::FightingEnemy;
using Structure::ServiceLayer::LandGame::FightingEnemyControllers::PlayerCatch;

// Child object spliced into the children list of EnemyJson. It carries no comma of its own: the
// text before it ends with one, and whatever follows it has to bring one.
const char* kHealth = R"({ "name": "Health", "transform": { "position": [0, 2.4, 0] },
    "components": [ { "type": "HealthProgress" } ],
    "children": [ { "name": "Canvas", "components": [ { "type": "Canvas", "mode": "World" } ],
      "children": [ { "name": "Bar", "components": [ { "type": "ProgressBar", "value": 100 } ] } ] } ] })";

/// An enemy car (or, with `fighting`, a fighting enemy) as the authored ones are put together.
std::string EnemyJson(bool fighting, float regularSpeed = 250, const std::string& extra = "") {
    // The two kinds share one layout and differ in model, component, tags and collision
    // controller. An `extra` child must begin with a comma because it lands right after the health
    // object, as the guns and catch zone below do.
    const std::string model = fighting ? "FightingEnemyModel" : "EnemyModel";
    const std::string kind = fighting ? "FightingEnemy" : "EnemyCar";
    // Tag of the collision child. For an enemy car it equals the root's tag; a fighting enemy has
    // "fightingEnemy" on the root and "fightingEnemyCar" here.
    const std::string tag = fighting ? "fightingEnemyCar" : "enemyCar";
    const std::string controller = fighting ? "FightingEnemyCollisionController" : "EnemyCollisionController";
    // The root is named after its component, so a test can look a car up by "EnemyCar". The body
    // sits on the root and the trigger on a child, so contacts reach the collision controller on
    // that child.
    return R"({ "name": ")" + kind + R"(", "tag": ")" + (fighting ? "fightingEnemy" : "enemyCar") +
           R"(", "components": [
        { "type": ")" +
           model + R"(", "RegularSpeed": )" + std::to_string(regularSpeed) + R"( },
        { "type": "Rigidbody" }, { "type": ")" +
           kind + R"(" } ],
      "children": [
        { "name": "Collision", "tag": ")" +
           tag + R"(", "components": [
            { "type": "BoxCollider", "isTrigger": true, "size": [2, 1.5, 4], "center": [0, 0.75, 0] },
            { "type": ")" +
           controller + R"(" } ] },
        { "name": "CenterPoint", "transform": { "position": [0, 0.75, 0] }, "components": [ { "type": "CenterPoint" } ] },
        )" +
           kHealth + extra + "] }";
}

class Enemies : public FightFixture {
protected:
    Enemies() {
        player_ = &engine().createObject("Player");
        player_->setTag("playerCar");
        player_->transform().setPosition({0, 0, -500});
    }

    /// A collider tagged `tag` that enters the vehicle's collision trigger right away.
    void Touch(engine::GameObject& vehicle, const std::string& tag) {
        // Two frames make up one touch: the first lets physics report the entry, the second lets
        // the destruction take effect so that the next touch is a new entry. `vehicle` is read
        // before the first frame and not afterwards, because that contact may destroy it.
        engine::GameObject& o = engine().createObject("Toucher " + tag);
        o.setTag(tag);
        o.addComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        o.addComponent<engine::Rigidbody>();
        // Half the 1.5 height of the collision box, so the toucher sits in its middle.
        o.transform().setPosition(vehicle.transform().position() + glm::vec3(0, 0.75f, 0));
        frames(1, kFrame);
        engine().destroy(&o);
        frames(1, kFrame);
    }

    // Adds up three explosion names, so a test can count explosions without caring which one was
    // picked. Objects already waiting to be destroyed are left out by Alive.
    int Explosions() {
        int n = 0;
        for (const char* name : {"Explosion Fireball", "Explosion Debris", "Explosion Fuel"})
            n += Alive(name);
        return n;
    }

    // Created by the engine and not deleted here.
    engine::GameObject* player_;
};

// Another step is taken only while the gap to the target is more than two steps. With steps of 25
// towards 250, a speed of 200 leaves a gap of 50, exactly two steps, so the acceleration ends
// there.
TEST_F(Enemies, StartUpAccelerationStopsTwoStepsShortOfTheCruisingSpeed) {
    engine::GameObject& car = Spawn(EnemyJson(false, 250));
    auto* enemy = car.getComponent<EnemyCar>();
    frames(1, kFrame);
    // 0.3 s is 15 frames, enough for the speed to settle before it is read.
    Run(0.3);
    EXPECT_FLOAT_EQ(enemy->CurrentSpeed(), 200) << "steps of 25 end 50 short of 250";
    EXPECT_FLOAT_EQ(car.getComponent<engine::Rigidbody>()->velocity.z, 200);
    EXPECT_FLOAT_EQ(car.getComponent<engine::Rigidbody>()->velocity.x, 0);
}

TEST_F(Enemies, AnAccelerationOverNoTimeLeavesTheSpeedWhereItWas) {
    // Over 0 s the step is unbounded: the gap is never more than two steps, so no step is taken.
    engine::GameObject& car = Spawn(EnemyJson(false, 250));
    auto* enemy = car.getComponent<EnemyCar>();
    frames(1, kFrame);
    Run(0.3);
    ASSERT_FLOAT_EQ(enemy->CurrentSpeed(), 200);
    // The two zeros compare equal, but dividing by them gives infinities of opposite sign, so both
    // are tried.
    for (const float seconds : {0.0f, -0.0f}) {
        enemy->Accelerate(400, seconds, {});
        Run(0.3);
        EXPECT_FLOAT_EQ(enemy->CurrentSpeed(), 200) << seconds;
    }
    // A running acceleration is still stopped by it.
    enemy->Accelerate(1000, 1, {});
    // 0.05 s rounds to three frames, 0.06 s, well inside the one-second acceleration, so the speed
    // is read while still on its way.
    Run(0.05);
    const float during = enemy->CurrentSpeed();
    // The target of 0 matters: if a step were taken, or the earlier acceleration went on, the
    // speed would differ from `during`.
    enemy->Accelerate(0, 0, {});
    Run(0.3);
    EXPECT_FLOAT_EQ(enemy->CurrentSpeed(), during);
}

TEST_F(Enemies, TheCarKeepsItsHeightAndItsLane) {
    engine::GameObject& car = Spawn(EnemyJson(false), {4, 1.5f, 0});
    frames(2, kFrame);
    // Set after the car has started, to stand for a push from outside.
    car.getComponent<engine::Rigidbody>()->velocity = {30, 40, 100};
    frames(1, kFrame); // physics moves it up and sideways, the car's frame puts the height back
    EXPECT_FLOAT_EQ(car.transform().position().y, 1.5f);
    frames(5, kFrame);
    EXPECT_FLOAT_EQ(car.transform().position().y, 1.5f);
    // 4 + 30 × 0.02 = 4.6. Six frames have run since the push but x moved for one step, so the
    // sideways velocity is dropped after that step while the position it reached is kept.
    EXPECT_NEAR(car.transform().position().x, 4.0f + 30 * kFrame, 1e-3f) << "x is left to the physics";
}

TEST_F(Enemies, SmallProjectilesWearDownHealth) {
    struct Case {
        bool fighting;
        int hits;
        bool destroyed;
        float left;
    };
    // The cases sit on both sides of the last hit. Six hits leave an enemy car 10, which fits 100
    // less 15 a hit, so the seventh destroys it; four leave a fighting enemy 20, which fits 20 a
    // hit, so the fifth does.
    for (const Case& c : {Case{false, 7, true, 0}, Case{false, 6, false, 10}, Case{true, 5, true, 0},
                          Case{true, 4, false, 20}}) {
        SCOPED_TRACE(std::string(c.fighting ? "fighting enemy, " : "enemy car, ") + std::to_string(c.hits) +
                     " hits");
        engine::GameObject& car = Spawn(EnemyJson(c.fighting, 0));
        // The car may be gone after the touches, so its fate is asked of the reference and `car`
        // is used again only if it survived.
        engine::Ref<engine::GameObject> ref(&car);
        frames(1, kFrame);
        for (int i = 0; i < c.hits; ++i)
            Touch(car, "smallProjectile");
        EXPECT_EQ(!ref.alive(), c.destroyed);
        if (!c.destroyed) {
            // Looking the component up by its health interface serves both kinds; the cast then
            // reaches the shared core, where the remaining health can be read.
            auto* core = dynamic_cast<Structure::ServiceLayer::LandGame::EnemyControllers::EnemyVehicleCore*>(
                car.getComponent<Structure::CoreLayer::Interfaces::Helpers::IHealthChangable>());
            EXPECT_FLOAT_EQ(core->Health(), c.left);
            // A survivor would otherwise still stand at the origin, where the next case spawns its
            // vehicle.
            engine().destroy(&car);
        }
        frames(1, kFrame);
    }
}

// Death can be asked for repeatedly within a frame, by damage or by Destroy, yet must give one
// explosion and one group of coins.
TEST_F(Enemies, DeathByDamageExplodesAndSendsCoinsToThePlayerOnce) {
    engine::GameObject& car = Spawn(EnemyJson(false, 0), {4, 0, 100});
    auto* enemy = car.getComponent<EnemyCar>();
    frames(1, kFrame);
    // Taken after the car is spawned, so the difference below holds just what the death cloned.
    const long long clonedBefore = Cloned("Untagged");
    enemy->DecreaseHealth(100);
    enemy->DecreaseHealth(100); // already being destroyed: ignored
    enemy->Destroy(true);
    frames(1, kFrame);
    EXPECT_EQ(Explosions(), 1);
    int coins = 0;
    for (engine::GameObject* coin : engine().findAllWithTag("goldenCoin")) {
        ++coins;
        EXPECT_EQ(coin->getComponent<MoverCoin>()->Target(), player_);
    }
    EXPECT_GT(coins, 0);
    EXPECT_EQ(Cloned("Untagged") - clonedBefore, 2) << "one explosion and one coin group";
    EXPECT_EQ(engine().find("EnemyCar"), nullptr);
}

TEST_F(Enemies, ContactsBetweenVehicles) {
    struct Case {
        const char* name;
        bool firstFighting, secondFighting;
        bool firstGoes, secondGoes;
        int explosions;
    };
    for (const Case& c :
         {Case{"two enemy cars both vanish", false, false, true, true, 0},
          Case{"two fighting enemies both explode", true, true, true, true, 2},
          Case{"a fighting enemy removes an enemy car and is unharmed", true, false, false, true, 0}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject& a = Spawn(EnemyJson(c.firstFighting, 0), {0, 0, 0});
        // The collision boxes are 4 long, so at 0 and 3 they cover -2 to 2 and 1 to 5 and overlap
        // from the start. A speed of 0 keeps both in place.
        engine::GameObject& b = Spawn(EnemyJson(c.secondFighting, 0), {0, 0, 3});
        engine::Ref<engine::GameObject> ra(&a), rb(&b);
        frames(2, kFrame);
        EXPECT_EQ(!ra.alive(), c.firstGoes);
        EXPECT_EQ(!rb.alive(), c.secondGoes);
        EXPECT_EQ(Explosions(), c.explosions);
        for (auto* r : {&ra, &rb})
            if (engine::GameObject* o = r->get()) engine().destroy(o);
        // Leftover explosions would be counted in the next case. The frame inside the loop
        // completes one destruction before the next search by name.
        for (const char* name : {"Explosion Fireball", "Explosion Debris", "Explosion Fuel"})
            while (engine::GameObject* o = engine().find(name)) {
                engine().destroy(o);
                frames(1, kFrame);
            }
        frames(1, kFrame);
    }
}

// Without a storm, both kinds and the barrier survive the meeting. After one, the outcome depends
// on the kind: an enemy car is lost and the barrier stays, while a fighting enemy drives on and
// the barrier goes.
TEST_F(Enemies, BarriersBeforeAndAfterADustStorm) {
    struct Case {
        bool fighting;
        bool storm;
        bool vehicleGoes;
        bool barrierGoes;
    };
    for (const Case& c : {Case{false, false, false, false}, Case{false, true, true, false},
                          Case{true, false, false, false}, Case{true, true, false, true}}) {
        SCOPED_TRACE(std::string(c.fighting ? "fighting enemy" : "enemy car") +
                     (c.storm ? " after a storm" : ""));
        engine::GameObject& v = Spawn(EnemyJson(c.fighting, 1000), {0, 0, 0});
        engine::Ref<engine::GameObject> rv(&v);
        engine::GameObject* storm = nullptr;
        // The storm lies at 40 and the barrier at 120, so the vehicle has passed through the storm
        // before it meets the barrier.
        if (c.storm) storm = &SpawnContent("LandGame/prefabs/DustStorm", {0, 0, 40});
        engine::GameObject& barrier = Spawn(R"({ "name": "Barrier", "tag": "barrier", "components": [
            { "type": "Barrier" }, { "type": "BoxCollider", "size": [3, 1.4, 1], "center": [0, 0.7, 0] } ] })",
                                            {0, 0, 120});
        engine::Ref<engine::GameObject> rb(&barrier);
        Run(0.6); // 800 × 0.6: through the storm and the barrier
        EXPECT_EQ(!rv.alive(), c.vehicleGoes);
        EXPECT_EQ(!rb.alive(), c.barrierGoes);
        // A reference gives null once its object is gone, so only what is left over from this case
        // is destroyed.
        for (engine::GameObject* o : {rv.get(), rb.get(), storm})
            if (o != nullptr) engine().destroy(o);
        frames(1, kFrame);
    }
}

// No frame runs before these calls, so the refusal comes from the methods themselves. The casts to
// void merely drop results that are marked as not to be ignored.
TEST_F(Enemies, UnsupportedOperationsSayNotImplemented) {
    engine::GameObject& car = Spawn(EnemyJson(false));
    engine::GameObject& fighter = Spawn(EnemyJson(true), {10, 0, 0});
    auto* enemy = car.getComponent<EnemyCar>();
    auto* fighting = fighter.getComponent<FightingEnemy>();
    EXPECT_THROW(enemy->TurnLeft(), NotImplementedError);
    EXPECT_THROW((void)enemy->CanAccelerate(), NotImplementedError);
    EXPECT_THROW(fighting->Flay(1), NotImplementedError);
    EXPECT_THROW((void)fighting->CanLand(), NotImplementedError);
    EXPECT_THROW(fighting->TurnRight(), NotImplementedError);
}

// The pair on the parent object drives both guns: it sets their projectile speed, watches its
// trigger for the player's tag and fires them together.
TEST_F(Enemies, TheGunPairFiresEveryDelayRateWhileThePlayerStaysBehind) {
    const std::string guns = R"(, { "name": "RearGuns", "components": [
        { "type": "EnemyTowGunsController", "tags": ["playerCar"], "ShootingClip": "LandGame/audio/gun_volley" },
        { "type": "BoxCollider", "isTrigger": true, "size": [3, 8, 100], "center": [0, 0, -52] } ],
      "children": [
        { "name": "Left", "transform": { "position": [-0.5, 1, -2], "rotation": [0, 180, 0] }, "components": [
          { "type": "CenturionGunController", "firePoint": "RearGuns/Left", "Shooter": "RearGuns/Left",
            "Projectile": "LandGame/projectiles/enemy_bolt", "ProjectileSpeed": 7 } ] },
        { "name": "Right", "transform": { "position": [0.5, 1, -2], "rotation": [0, 180, 0] }, "components": [
          { "type": "CenturionGunController", "firePoint": "RearGuns/Right", "Shooter": "RearGuns/Right",
            "Projectile": "LandGame/projectiles/enemy_bolt", "ProjectileSpeed": 7 } ] } ] } )";
    engine::GameObject& car = Spawn(EnemyJson(false, 0, guns));
    auto* pair = car.find("RearGuns")->getComponent<EnemyTowGunsController>();
    ASSERT_EQ(pair->Guns.size(), 2u);
    // The guns are authored with a speed of 7, yet 100 is found before a frame has run: the pair
    // overwrites the value in the template.
    for (const auto& g : pair->Guns)
        EXPECT_EQ(g->ProjectileSpeed, 100);

    // The fixture's own player is tagged "playerCar" too, but it has no collider, so the guns must
    // stay silent.
    Run(1);
    EXPECT_EQ(Cloned("enemyProjectile"), 0) << "nothing tagged \"playerCar\" is inside";

    // The trigger is 100 long around -52 and so covers -102 to -2 behind the car; -40 is well
    // inside. The car's speed is 0, so the zone stays put.
    engine::GameObject& player = Vehicle("Player Car", "playerCar", {0, 0, -40});
    Run(1.2);
    // The range of five to six leaves room for the frame on which the first volley falls. The bolt
    // count is tied to the volleys actually counted, two for each, and not to the time.
    const long long volleys = pair->Volleys();
    EXPECT_GE(volleys, 5);
    EXPECT_LE(volleys, 6);
    EXPECT_EQ(Cloned("enemyProjectile"), 2 * volleys);
    engine::GameObject* bolt = nullptr;
    for (engine::GameObject* o : engine().findAllWithTag("enemyProjectile"))
        bolt = o;
    ASSERT_NE(bolt, nullptr);
    EXPECT_NEAR(bolt->getComponent<engine::Rigidbody>()->velocity.z, -100, 1e-3f) << "backwards at 100";

    player.transform().setPosition({0, 0, 5000});
    // Gives the trigger time to notice that the player has left. A last volley fired in these
    // frames is then part of the baseline and does not fail the check below.
    frames(2, kFrame);
    const long long after = Cloned("enemyProjectile");
    Run(1);
    EXPECT_EQ(Cloned("enemyProjectile"), after);
}

// The station stays at the origin with a cruising speed of 300, and 450 is the space to keep. At
// 500 the enemy is too far ahead and drives 25 slower, 275; at 400 it is too near and drives 25
// faster, 325.
TEST_F(Enemies, AFightingEnemyHoldsStationByThePlayersCruisingSpeed) {
    struct Case {
        float ahead;
        float expected;
    };
    for (const Case& c : {Case{500, 275}, Case{400, 325}}) {
        SCOPED_TRACE(c.ahead);
        engine::GameObject& station = engine().createObject("Station");
        auto& car = station.addComponent<StationCar>();
        engine::GameObject& f = Spawn(EnemyJson(true, 250), {0, 0, c.ahead});
        auto* fighting = f.getComponent<FightingEnemy>();
        frames(1, kFrame);
        fighting->PindSpeed(&car, 450);
        frames(1, kFrame);
        EXPECT_FLOAT_EQ(f.getComponent<engine::Rigidbody>()->velocity.z, c.expected);
        car.regular = 400; // read anew every frame
        frames(1, kFrame);
        // With the cruising speed raised from 300 to 400 the results become 375 and 425. A speed
        // copied when the station was pinned would leave them unchanged.
        EXPECT_FLOAT_EQ(f.getComponent<engine::Rigidbody>()->velocity.z, c.expected + 100);
        engine().destroy(&f);
        engine().destroy(&station);
        frames(1, kFrame);
    }
}

TEST_F(Enemies, TheCatchTriggerPinsTheFightingEnemyOnceOnThePlayersCar) {
    const std::string catchZone =
        R"(, { "name": "Catch", "components": [ { "type": "PlayerCatch", "tags": ["playerCar"] },
        { "type": "BoxCollider", "isTrigger": true, "size": [24, 10, 440], "center": [0, 0, -222] } ] } )";
    // The catch zone reaches from 442 to 2 behind the enemy, which at 300 is -142 to 298 in the
    // world, so the player's car at 0 starts inside it.
    engine::GameObject& f = Spawn(EnemyJson(true, 0, catchZone), {0, 0, 300});
    auto* catcher = f.find("Catch")->getComponent<PlayerCatch>();
    engine::GameObject& player = Vehicle("Player Car", "playerCar", {4, 0, 0});
    // This component is on the root while the collider that enters the zone is on a child, so the
    // catcher has to get from the collider to the vehicle above it.
    auto& car = player.addComponent<StationCar>();
    Run(1);
    EXPECT_EQ(catcher->Catches(), 1) << "many physics steps inside, one PindSpeed";
    auto* fighting = f.getComponent<FightingEnemy>();
    EXPECT_EQ(fighting->StationObject(), &car);
    EXPECT_FLOAT_EQ(fighting->PindingSpace(), 450);
}

TEST_F(Enemies, AnAuthoredFightingEnemyMeetsRulesWrittenForEitherOfItsTags) {
    engine::GameObject& raider = SpawnContent("LandGame/fighting Enemies/raider_jeep", {0, 0, 0});
    // Set before the first frame, so the jeep does not drive out of the probe.
    raider.getComponent<Structure::CoreLayer::Models::FightingEnemyModel>()->RegularSpeed = 0;
    // A ramming trigger (as a gift's) and the player's car's collision rules both look at tags.
    engine::GameObject& probe = engine().createObject("Probe");
    probe.addComponent<engine::Rigidbody>();
    auto& box = probe.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {3, 3, 8};
    // A recorder counts a single tag, so two of them share the probe and its one trigger, and each
    // picks out its own tag from the same contacts.
    auto& root = probe.addComponent<HitRecorder>();
    root.tag = "fightingEnemy";
    auto& trigger = probe.addComponent<HitRecorder>();
    trigger.tag = "fightingEnemyCar";
    probe.transform().setPosition({0, 1, 0});
    frames(2, kFrame);
    // Exactly one entry per tag: a rule written for either tag meets the enemy once, neither
    // missing it nor acting on it twice.
    EXPECT_EQ(root.hits, 1) << "the root body answers to \"fightingEnemy\"";
    EXPECT_EQ(trigger.hits, 1) << "the collision trigger answers to \"fightingEnemyCar\"";
}

} // namespace
