// The authored fighting content: enemy cars, fighting enemies, the guns of the player's cars, the
// projectiles and the missile battery carry what the game's rules act on.
#include "FightFixture.h"

#include "Structure/CoreLayer/Controllers/HealthProgress.h"
#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"
#include "Structure/CoreLayer/Models/EnemyModel.h"
#include "Structure/CoreLayer/Models/GunModel.h"
#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyCollisionController.h"
#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyTowGunsController.h"
#include "Structure/ServiceLayer/LandGame/FightingEnemyControllers/FightingEnemyCollisionController.h"
#include "Structure/ServiceLayer/LandGame/FightingEnemyControllers/PlayerCatch.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/CenturionGroupController.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/FightingGame_old/MissileBatteryController.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/ProjectileMover.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/RotatorGunController.h"

#include "engine/Audio.h"
#include "engine/Render.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace fight_test;
using namespace Structure::ServiceLayer::LandGame;
using Structure::CoreLayer::Controllers::HealthProgress;
using Structure::CoreLayer::Helpers::CenterPoint;

// Loads authored templates through the engine's resources and inspects them as they are, without
// spawning them or running frames. ProjectileTag vets a projectile and hands back its tag, and
// GunsFiring applies it to the guns below a root and returns their number, so callers can demand a
// minimum. CheckVehicle covers what enemy cars and fighting enemies have in common. The tests add
// what is special to each kind, above all the tags, because the game's rules recognise objects by
// them and a wrong tag would fail silently in play.
class FightContent : public FightFixture {
protected:
    engine::Resources& Res() { return engine().resources(); }

    /// The projectile template at `path` and its tag; fails the test when it is missing.
    std::string ProjectileTag(const std::string& path, const std::string& where) {
        // The checks use EXPECT with an early return because gtest's ASSERT macros work only in
        // functions returning void, and this one returns the tag.
        engine::GameObject* p = Res().load(path);
        EXPECT_NE(p, nullptr) << where << ": no projectile at " << path;
        if (p == nullptr) return "";
        EXPECT_NE(p->getComponent<GunsControllers::ProjectileMover>(), nullptr) << path;
        EXPECT_NE(p->getComponent<engine::Rigidbody>(), nullptr) << path << ": fast projectiles need a body";
        // The collider must exist and be a trigger; both conditions sit in one expression so that
        // a missing collider fails the check instead of being dereferenced.
        auto* c = p->getComponent<engine::Collider>();
        EXPECT_TRUE(c != nullptr && c->isTrigger) << path;
        EXPECT_NE(p->find("MuzzleFlash"), nullptr) << path;
        return p->tag();
    }

    /// Every gun below `root` fires projectiles tagged `tag`; returns how many guns there are.
    int GunsFiring(engine::GameObject& root, const std::string& tag, const std::string& where) {
        // Fixed barrels and the shooters of rotating guns are separate component types, so they
        // are searched for in two passes and added up. A root without guns passes both loops
        // untouched, which is why the number is returned: without the caller's minimum an unarmed
        // template would look correct.
        int n = 0;
        for (auto* g : root.getComponentsInChildren<GunsControllers::CenturionGunController>(true)) {
            ++n;
            // Fire points are authored as paths, so a mistyped path shows up here as a reference
            // to nothing.
            EXPECT_TRUE(g->firePoint.alive()) << where;
            EXPECT_EQ(ProjectileTag(g->Projectile, where), tag) << where;
        }
        for (auto* g : root.getComponentsInChildren<GunsControllers::RotatorGunShooter>(true)) {
            ++n;
            EXPECT_TRUE(g->firePoint.alive()) << where;
            EXPECT_EQ(ProjectileTag(g->Projectile, where), tag) << where;
        }
        return n;
    }

    /// A vehicle's aim point, health bar and collision trigger tagged `tag` on a child.
    void CheckVehicle(engine::GameObject& t, const std::string& tag, const std::string& where) {
        // Both searches include the children, since aim point and health bar sit below the root,
        // while the Rigidbody has to be on the root itself.
        EXPECT_NE(t.getComponentInChildren<CenterPoint>(true), nullptr) << where;
        EXPECT_NE(t.getComponentInChildren<HealthProgress>(true), nullptr) << where;
        EXPECT_NE(t.getComponent<engine::Rigidbody>(), nullptr) << where;
        engine::GameObject* collision = t.find("Collision");
        // A failed ASSERT leaves just this helper, and the calling test goes on with its next
        // line.
        ASSERT_NE(collision, nullptr) << where;
        EXPECT_EQ(collision->tag(), tag) << where;
        auto* box = collision->getComponent<engine::Collider>();
        EXPECT_TRUE(box != nullptr && box->isTrigger) << where;
        // Only the collision trigger carries the vehicle's tag: sensing volumes stay untagged.
        for (auto* c : t.getComponentsInChildren<engine::Collider>(true))
            if (c->isTrigger && &c->gameObject() != collision) {
                // Gun zones and catch zones reach far beyond the body. If one carried the
                // vehicle's tag, rules that look at tags would treat a touch of the zone as a
                // touch of the vehicle itself.
                EXPECT_EQ(c->gameObject().tag(), "Untagged") << where << ": " << c->gameObject().path();
            }
    }
};

TEST_F(FightContent, AtLeastFourEnemyCarsOfDifferentLooksAndSpeeds) {
    const auto cars = Res().loadAll(Structure::Globals::LandGameEnemiesUrl());
    ASSERT_GE(cars.size(), 4u);
    // A set folds equal speeds into one entry, so its size at the end is the number of different
    // speeds and not the number of cars.
    std::set<float> speeds;
    int armed = 0;
    for (engine::GameObject* t : cars) {
        SCOPED_TRACE(t->name());
        // ASSERT ends the whole test at the first template without the component, because the
        // lines below use such pointers directly. The trace above names the template at fault.
        ASSERT_NE(t->getComponent<Structure::CoreLayer::Interfaces::Objects::IEnemy>(), nullptr);
        auto* model = t->getComponent<Structure::CoreLayer::Models::EnemyModel>();
        ASSERT_NE(model, nullptr);
        speeds.insert(model->RegularSpeed);
        CheckVehicle(*t, "enemyCar", t->name());
        EXPECT_NE(t->find("Collision")->getComponent<EnemyControllers::EnemyCollisionController>(), nullptr);
        // Rear guns are optional for a car, so these checks apply just to those that have the
        // pair. The final count of armed cars keeps the block from being skipped for every
        // template unnoticed.
        if (auto* pair = t->getComponentInChildren<EnemyControllers::EnemyTowGunsController>(true)) {
            ++armed;
            // The pair must react to the player's car and nothing else. A further tag would have
            // it fire at other traffic, and a missing one would keep it silent.
            EXPECT_EQ(pair->tags, std::vector<std::string>{"playerCar"});
            EXPECT_TRUE(pair->ShootingClip);
            EXPECT_GE(GunsFiring(*t, "enemyProjectile", t->name()), 2);
            // The forward vector has length 1, so a z below -0.99 allows a barrel to stray by
            // about 8 degrees from straight back.
            for (auto* g : t->getComponentsInChildren<GunsControllers::CenturionGunController>(true))
                EXPECT_LT(g->Shooter->transform().forward().z, -0.99f) << "rear-facing barrels";
        }
    }
    EXPECT_GE(speeds.size(), 4u);
    EXPECT_GE(armed, 1);
}

TEST_F(FightContent, AtLeastTwoFightingEnemiesThatEveryRuleActsOn) {
    const auto fighters = Res().loadAll(Structure::Globals::LandGameFightingEnemiesUrl());
    ASSERT_GE(fighters.size(), 2u);
    for (engine::GameObject* t : fighters) {
        SCOPED_TRACE(t->name());
        ASSERT_NE(t->getComponent<Structure::CoreLayer::Interfaces::Objects::IFightingEnemy>(), nullptr);
        // The root body answers to "fightingEnemy", the collision trigger to "fightingEnemyCar".
        EXPECT_EQ(t->tag(), "fightingEnemy");
        // The root needs a solid collider next to the trigger on its child, so that contacts with
        // the body are reported under the root's tag and contacts with the trigger under the
        // child's.
        auto* rootCollider = t->getComponent<engine::Collider>();
        ASSERT_NE(rootCollider, nullptr);
        EXPECT_FALSE(rootCollider->isTrigger);
        CheckVehicle(*t, "fightingEnemyCar", t->name());
        EXPECT_NE(
            t->find("Collision")->getComponent<FightingEnemyControllers::FightingEnemyCollisionController>(),
            nullptr);
        // Without this component and its "playerCar" tag the fighting enemy would never be told
        // which car to hold station on.
        auto* catcher = t->getComponentInChildren<FightingEnemyControllers::PlayerCatch>(true);
        ASSERT_NE(catcher, nullptr);
        EXPECT_EQ(catcher->tags, std::vector<std::string>{"playerCar"});
        // Each rotating gun is checked, not just the first, since a single one left on the default
        // tags would aim at enemy vehicles instead of the player.
        auto guns = t->getComponentsInChildren<GunsControllers::RotatorGunController>(true);
        ASSERT_FALSE(guns.empty());
        for (auto* g : guns)
            EXPECT_EQ(g->Tags, std::vector<std::string>{"playerCar"});
        // One gun is enough here, whereas an enemy car's rear pair needs two.
        EXPECT_GE(GunsFiring(*t, "enemyProjectile", t->name()), 1);
    }
}

TEST_F(FightContent, TheSevenGunsOfTheThreeCarsEachLookTheirOwnAndFireSmallProjectiles) {
    std::set<int> ids;
    for (int car = 1; car <= 3; ++car) {
        // The car's number is part of the folder path, so the three cars each have their own set
        // of guns. An empty folder would skip the inner loop without an error; the total of ids at
        // the end reveals it.
        const std::string folder = Structure::Globals::LandgamePlayersUrl() + std::to_string(car) + "/guns";
        for (engine::GameObject* t : Res().loadAll(folder)) {
            const std::string where = folder + ": " + t->name();
            SCOPED_TRACE(where);
            auto* model = t->getComponent<Structure::CoreLayer::Models::GunModel>();
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->Name, t->name()) << "the shop shows the template's name";
            // Ids are gathered across all three cars, because they must differ between cars as
            // well as within one.
            ids.insert(model->Id);
            EXPECT_FALSE(t->getComponentsInChildren<engine::MeshRenderer>(true).empty());
            const bool group =
                t->getComponentInChildren<GunsControllers::CenturionGroupController>(true) != nullptr;
            auto* rotating = t->getComponentInChildren<GunsControllers::RotatorGunController>(true);
            // A gun has to be driven by a fixed group or by a rotating controller; with neither,
            // nothing would make its barrels fire.
            EXPECT_TRUE(group || rotating != nullptr);
            if (rotating != nullptr) {
                // Tags are compared in order. The second is the one on a fighting enemy's
                // collision trigger, not the "fightingEnemy" of its root.
                EXPECT_EQ(rotating->Tags, (std::vector<std::string>{"enemyCar", "fightingEnemyCar"}));
            }
            EXPECT_GE(GunsFiring(*t, "smallProjectile", where), 1);
        }
    }
    // Seven different ids are expected in total. A missing gun or one that repeats another's id
    // makes the set smaller, and an additional id makes it larger.
    EXPECT_EQ(ids.size(), 7u);
}

TEST_F(FightContent, TheMissileBatteryHasRocketsWithFlamesAndClips) {
    engine::GameObject* t = Res().load("LandGame/weapons/MissileBattery");
    ASSERT_NE(t, nullptr);
    auto* battery = t->getComponent<GunsControllers::FightingGame_old::MissileBatteryController>();
    ASSERT_NE(battery, nullptr);
    // The count is asserted first, since a loop over an empty list would pass without looking at a
    // single rocket.
    ASSERT_EQ(battery->rokets.size(), 4u);
    for (const auto& r : battery->rokets) {
        // An entry can exist and still refer to nothing, so the reference is tested before it is
        // followed.
        ASSERT_TRUE(r.alive());
        auto* rocket = r->getComponent<GunsControllers::FightingGame_old::TracerRocketController>();
        ASSERT_NE(rocket, nullptr);
        ASSERT_TRUE(rocket->fireParticle.alive());
        // The flame's object is switched off in the template. Left on, the rockets would burn
        // while still sitting in the battery.
        EXPECT_FALSE(rocket->fireParticle->activeSelf()) << "the flame lights at launch";
        EXPECT_NE(rocket->fireParticle->getComponent<engine::ParticleSystem>(), nullptr);
        EXPECT_TRUE(rocket->MissleStartedClip);
        EXPECT_TRUE(rocket->MissleLaunchedClip);
    }
}

} // namespace
