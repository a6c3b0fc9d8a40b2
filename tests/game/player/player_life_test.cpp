// The player's car's life: what the trigger does with each tag, health, death to y -100 with an
// explosion, revival, the win and finish lines; and the health bar, exhaust and tyre spinner.

#include "PlayerFixture.h"

#include "Global/rotateTire.h"
#include "Structure/CoreLayer/Controllers/HealthProgress.h"
#include "Structure/Globals.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/ExplosionController.h"
#include "Structure/ServiceLayer/LandGame/SharedControllers/Exhaust.h"

#include "engine/Audio.h"
#include "engine/Time.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace player_test {
namespace {

using Structure::CoreLayer::Controllers::HealthProgress;
using Structure::ServiceLayer::LandGame::Environment::Controllers::ExplosionController;

// Every test starts with a car that has a destruction sound, a filled explosion pool and counters
// on its three life events. Contacts are made by placing an object with touch and running one
// step, while other tests call Destroy or DecreaseHealth directly.
class Life : public PlayerFixture {
protected:
    void SetUp() override {
        build(carTemplate(R"("DestroyClip": "LandGame/audio/destruction")"));
        // The explosion list is static and outlives a test, so loading it in every set-up also
        // undoes the test that empties it.
        ExplosionController::LoadExplosions(engine().resources(), Structure::Globals::LandGameExplosions);
        car->AddKilledAction(killed.action());
        car->AddWonAction(won.action());
        car->AddFinishAction(finished.action());
    }

    /// An object with a collider where the car's trigger will be after the next physics step,
    /// tagged, with a recording enemy on it when the tag is one of the vehicles'.
    engine::GameObject& touch(const std::string& tag) {
        engine::GameObject& o = engine().createObject("Other " + tag);
        o.setTag(tag);
        // For a car at rest the velocity term is zero and the object lands on the car. At 300
        // units per second it lands 6 units ahead, so only the very next step brings the two
        // together.
        o.transform().setPosition(carPosition() + body().velocity * float(kFrame) + glm::vec3(0, 0.7f, 0));
        if (tag == "enemyCar") o.addComponent<RecordingEnemyCar>();
        if (tag == "fightingEnemyCar") o.addComponent<RecordingFightingEnemy>();
        o.addComponent<engine::BoxCollider>();
        return o;
    }

    /// Explosion clones in the scene (objects named like an explosion template).
    [[nodiscard]] std::vector<engine::GameObject*> explosions() const {
        std::vector<engine::GameObject*> out;
        // Clones are recognised by name among the scene's roots, so this relies on the templates
        // having different names and on the clones having no parent. Empty entries in the list are
        // skipped.
        for (const auto& t : ExplosionController::explosionList())
            for (engine::GameObject* root : engine_->activeScene().roots())
                if (t && root->name() == t->name()) out.push_back(root);
        return out;
    }

    Counter killed, won, finished;
};

struct ContactCase {
    const char* name;
    const char* tag;
    float health;      // before the contact
    bool protectedCar; // CanDestroy cleared, as while a gift runs
    float healthAfter;
    int killed;
    int enemyExploded;
    int coins;
    // Whether the touched object itself is gone from the scene after the contact, as a collected
    // coin is.
    bool otherRemoved;
};

class Contacts : public Life, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(Contacts, OneEntry) {
    const ContactCase& c = GetParam();
    // The bar starts at 100, so a case with health 4 takes off 96 first. This happens before the
    // protection is set, while the car can still be hurt.
    if (c.health < 100) car->DecreaseHealth(100 - c.health);
    car->CanDestroy(!c.protectedCar);
    // The reference turns empty when the object is destroyed, which is how the test sees that a
    // coin was taken away.
    engine::Ref<engine::GameObject> other(&touch(c.tag));
    int exploded = 0;
    // The return type is deduced, so every return here must have the same type, int. Objects
    // without a recorder count as 0.
    auto countExploded = [&] {
        if (auto* e = other->getComponent<RecordingEnemyCar>()) return e->exploded;
        if (auto* f = other->getComponent<RecordingFightingEnemy>()) return f->exploded;
        return 0;
    };
    // The car dies before the enemy that killed it explodes.
    int explodedWhenKilled = -1;
    // The value stays -1 unless the car dies. 0 means that the car's death was announced before
    // the enemy exploded, and 1 would mean the opposite order.
    car->AddKilledAction(engine::Action::lambda([&] { explodedWhenKilled = countExploded(); }));

    step();
    // A collected coin no longer exists, so the recorder is only looked up while the reference is
    // still set.
    if (other) exploded = countExploded();
    EXPECT_FLOAT_EQ(car->HealthValue(), c.healthAfter);
    EXPECT_EQ(killed.calls, c.killed);
    EXPECT_EQ(exploded, c.enemyExploded);
    EXPECT_EQ(game->coins, c.coins);
    EXPECT_EQ(!other, c.otherRemoved);
    if (c.killed > 0) {
        EXPECT_EQ(explodedWhenKilled, 0);
    }
    EXPECT_EQ(won.calls, 0);
    EXPECT_EQ(finished.calls, 0);

    // The objects still overlap during these frames, so a count that grew here would come from
    // staying in the trigger and not from entering it.
    step(5);
    EXPECT_EQ(killed.calls, c.killed) << "an entry counts once";
    EXPECT_EQ(game->coins, c.coins);
}

// An enemy vehicle costs 5 health and a projectile 2, so 4 - 5 is clamped to 0 and kills. A
// barrier kills without touching the health, which stays at 100. Protection blocks damage and
// death but nothing else: the enemy still explodes and the coin still counts.
INSTANTIATE_TEST_SUITE_P(
    Tags, Contacts,
    ::testing::Values(
        ContactCase{"EnemyCar", "enemyCar", 100, false, 95, 0, 1, 0, false},
        ContactCase{"EnemyCarAtFourKills", "enemyCar", 4, false, 0, 1, 1, 0, false},
        ContactCase{"FightingEnemy", "fightingEnemyCar", 100, false, 95, 0, 1, 0, false},
        ContactCase{"BarrierKillsAtFullHealth", "barrier", 100, false, 100, 1, 0, 0, false},
        ContactCase{"EnemyProjectile", "enemyProjectile", 100, false, 98, 0, 0, 0, false},
        ContactCase{"GoldenCoin", "goldenCoin", 100, false, 100, 0, 0, 1, true},
        ContactCase{"SmallProjectileIsNotOurs", "smallProjectile", 100, false, 100, 0, 0, 0, false},
        ContactCase{"Untagged", "Untagged", 100, false, 100, 0, 0, 0, false},
        ContactCase{"ProtectedBarrier", "barrier", 100, true, 100, 0, 0, 0, false},
        ContactCase{"ProtectedEnemyCarStillExplodes", "enemyCar", 100, true, 100, 0, 1, 0, false},
        ContactCase{"ProtectedProjectile", "enemyProjectile", 50, true, 50, 0, 0, 0, false},
        ContactCase{"ProtectedCoin", "goldenCoin", 100, true, 100, 0, 0, 1, true}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

TEST_F(Life, WinLineMakesTheCarIndestructibleAndTheFinishLineFinishes) {
    touch("deadLine");
    step();
    EXPECT_EQ(won.calls, 1);
    EXPECT_FALSE(car->CanDestroy());

    // Both objects enter in the same step, one that would kill and one that would take 2 health,
    // and the won car ignores both.
    touch("barrier");
    touch("enemyProjectile");
    step();
    EXPECT_EQ(killed.calls, 0);
    EXPECT_FLOAT_EQ(car->HealthValue(), 100);

    touch("deadLine2");
    step();
    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(won.calls, 1);
}

TEST_F(Life, DeathDropsTheCarWithAnExplosionAndReviveBringsItBack) {
    driveAtRegularSpeed();
    const float road = car->RegularYAxes();
    touch("barrier");
    step();
    ASSERT_EQ(killed.calls, 1);
    EXPECT_TRUE(car->DestroyAudioSource()->isPlaying()) << "the destruction sound";
    EXPECT_EQ(car->CurrentYAxess(), -100);
    // Death changes the stored height at once, while the car's position follows with the next
    // frame.
    step();
    EXPECT_EQ(carPosition().y, -100) << "held below the road from the next frame";
    EXPECT_TRUE(car->CanDestroy()) << "it can be killed again after a revival";

    const std::vector<engine::GameObject*> blasts = explosions();
    ASSERT_EQ(blasts.size(), 1u);
    // The reference is taken while the clone exists, so that its removal can be seen later without
    // touching a dead object.
    const engine::Ref<engine::GameObject> blast(blasts.front());
    engine::GameObject* blastTemplate = nullptr;
    // The template is looked up for its height: the explosion keeps the template's y and doesn't
    // sink to -100 with the car.
    for (const auto& t : ExplosionController::explosionList())
        if (t && t->name() == blast->name()) blastTemplate = t.get();
    ASSERT_NE(blastTemplate, nullptr);
    EXPECT_EQ(blast->transform().position().y, blastTemplate->transform().position().y);
    // 101 frames are 2.02 s, just past the explosion's lifetime of 2 s.
    step(101);
    EXPECT_FALSE(blast) << "gone 2 s after the death";

    car->Revive();
    // Revive restores the stored height, and this frame moves the car back to the road. It must
    // come before the next touch, which places its barrier by the car's present position.
    step();
    EXPECT_EQ(carPosition().y, road);
    EXPECT_FLOAT_EQ(car->HealthValue(), 100);

    touch("barrier");
    step();
    EXPECT_EQ(killed.calls, 2);
}

TEST_F(Life, ExplosionFollowsTheCar) {
    car->GetGameObject()->transform().setPosition(glm::vec3(4, 0, 120));
    car->Destroy(true);
    const std::vector<engine::GameObject*> blasts = explosions();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts.front()->transform().position().x, 4);
    EXPECT_EQ(blasts.front()->transform().position().z, 120);
}

TEST_F(Life, DestroyWithoutExplosionStillKills) {
    car->Destroy(false);
    EXPECT_EQ(killed.calls, 1);
    EXPECT_TRUE(explosions().empty());
    EXPECT_EQ(car->CurrentYAxess(), -100);
}

TEST_F(Life, AnEmptyExplosionPoolDoesNotSaveTheCar) {
    // Nothing is found in this folder, so the pool filled in the set-up becomes empty and Destroy
    // has no explosion to show.
    ExplosionController::LoadExplosions(engine().resources(), "LandGame/no explosions here/");
    car->Destroy(true);
    EXPECT_EQ(killed.calls, 1);
    EXPECT_EQ(car->CurrentYAxess(), -100);
}

TEST_F(Life, HealthCountsDownByTheHitsAndReviveRefills) {
    struct Hits {
        float cost;
        int toKill;
    };
    // The full bar of 100 lasts for 100 / 5 = 20 hits or 100 / 2 = 50 hits.
    for (const Hits& h : {Hits{5, 20}, Hits{2, 50}}) {
        car->Revive();
        // The counter keeps running across both rounds, so each round compares with its own
        // starting value.
        const int before = killed.calls;
        // This makes one hit fewer than needed: 19 hits of 5 leave 5, exactly the cost of the last
        // one.
        for (int i = 1; i < h.toKill; ++i)
            car->DecreaseHealth(h.cost);
        EXPECT_FLOAT_EQ(car->HealthValue(), h.cost);
        EXPECT_EQ(killed.calls, before);
        car->DecreaseHealth(h.cost);
        EXPECT_EQ(killed.calls, before + 1) << "hit " << h.toKill << " of " << h.cost;
    }
    car->Revive();
    car->DecreaseHealth(70);
    EXPECT_FLOAT_EQ(car->HealthValue(), 30);
    car->Revive();
    EXPECT_FLOAT_EQ(car->HealthValue(), 100);
    car->IncreaseHealth(50);
    EXPECT_FLOAT_EQ(car->HealthValue(), 100) << "the bar clamps";
}

// ---- Health bar ----

class HealthBar : public PlayerFixture {};

TEST_F(HealthBar, AHiddenBarShowsAtTheFirstChange) {
    build("");
    const auto bar =
        engine::loadTemplateText(R"({ "name": "Bar", "components": [ { "type": "HealthProgress" } ],
        "children": [ { "name": "Canvas", "active": false, "components": [ { "type": "Canvas", "mode": "World" } ],
                        "children": [ { "name": "Fill", "components": [ { "type": "ProgressBar", "value": 100 } ] } ] } ] })",
                                 "bar", engine().resources());
    engine::GameObject& o = engine().instantiate(*bar);
    auto* health = o.getComponent<HealthProgress>();
    engine::GameObject* canvasObject = o.find("Canvas");
    ASSERT_FALSE(canvasObject->activeSelf());

    health->Decrease(10);
    EXPECT_TRUE(canvasObject->activeSelf()) << "the first hit shows it";
    EXPECT_FLOAT_EQ(health->GetValue(), 90);

    auto* canvas = canvasObject->getComponent<engine::Canvas>();
    // This is the second way to hide the bar: the object stays active but its canvas is disabled.
    // Increase must undo that too, not only Decrease.
    canvas->setEnabled(false);
    health->Increase(5);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_FLOAT_EQ(health->GetValue(), 95);
    // 95 - 500 is clamped to 0 and doesn't go negative.
    health->Decrease(500);
    EXPECT_FLOAT_EQ(health->GetValue(), 0);
}

TEST_F(HealthBar, ABarWithoutAProgressBarReadsZeroAndTakesNoDamage) {
    build("");
    engine::GameObject& o = engine().createObject("Empty");
    auto& health = o.addComponent<HealthProgress>();
    health.Decrease(10);
    health.Increase(10);
    EXPECT_EQ(health.GetValue(), 0);

    // This car has no health bar at all. Its health reads as zero, and the car must not take that
    // reading for a death when it is hit.
    build(R"({ "name": "Car", "components": [ { "type": "PlayerModel" }, { "type": "Rigidbody" },
               { "type": "PlayerCar" } ] })");
    Counter killed;
    car->AddKilledAction(killed.action());
    car->DecreaseHealth(10);
    EXPECT_EQ(killed.calls, 0) << "no bar is not an empty bar";
}

// ---- Exhaust and tyre spinner ----

TEST_F(HealthBar, ExhaustSwitchesItsFiresAndSmokes) {
    build("");
    engine::GameObject& root = engine().createObject("Exhaust");
    auto& exhaust = root.addComponent<Structure::ServiceLayer::LandGame::SharedControllers::Exhaust>();
    // Both lists are still empty, so these three calls have to pass over them without failing.
    exhaust.DeActivate();
    exhaust.ActivateFire();
    exhaust.ActivateSmoke(); // nothing to switch: nothing happens

    engine::GameObject& fire = engine().createObject("Fire");
    engine::GameObject& smoke = engine().createObject("Smoke");
    exhaust.Fires.emplace_back(&fire);
    exhaust.Smokes.emplace_back(&smoke);
    exhaust.DeActivate();
    EXPECT_FALSE(fire.activeSelf());
    EXPECT_FALSE(smoke.activeSelf());
    // Fires and smokes are switched separately, so lighting the fire leaves the smoke off until
    // its own call.
    exhaust.ActivateFire();
    EXPECT_TRUE(fire.activeSelf());
    EXPECT_FALSE(smoke.activeSelf());
    exhaust.ActivateSmoke();
    EXPECT_TRUE(smoke.activeSelf());
}

TEST_F(HealthBar, TyreSpinnerTurnsByFrameTime) {
    build("");
    engine::GameObject& car = engine().createObject("Car");
    engine::GameObject& wheel = engine().createObject("Wheel");
    auto& spinner = car.addComponent<rotateTire>();
    spinner.frontTires.emplace_back(&wheel);
    spinner.frontRates = glm::vec3(100, 0, 0);
    // Nine frames of 0.02 s are 0.18 s, and at 100 degrees per second that makes 18.
    step(9);
    EXPECT_NEAR(wheel.transform().localEulerAngles().x, 18, 1e-3f) << "100 degrees per second for 0.18 s";
    engine::Time::setTimeScale(0);
    step(5);
    EXPECT_NEAR(wheel.transform().localEulerAngles().x, 18, 1e-3f) << "still while paused";
    // The spinner is disabled before time runs again. The angle can then stay at 18 only because
    // of the disabled component, as the pause is over.
    spinner.setEnabled(false);
    engine::Time::setTimeScale(1);
    step(5);
    EXPECT_NEAR(wheel.transform().localEulerAngles().x, 18, 1e-3f);
}

} // namespace
} // namespace player_test
