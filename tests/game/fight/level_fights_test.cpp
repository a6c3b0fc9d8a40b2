// Fights on the real level: the shipped templates of enemies cloned beside the cruising car on
// the level scene, with everything the level has (the clean-up volume behind the car, the road's
// own traffic). The car's own gun is silenced, so that the enemy stays to be watched.
#include "LevelSceneFixture.h"

#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyCar.h"
#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyTowGunsController.h"
#include "Structure/ServiceLayer/LandGame/FightingEnemyControllers/FightingEnemy.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/CenturionGroupController.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

using Structure::ServiceLayer::LandGame::EnemyControllers::EnemyCar;
using Structure::ServiceLayer::LandGame::EnemyControllers::EnemyTowGunsController;
using Structure::ServiceLayer::LandGame::FightingEnemyControllers::FightingEnemy;
using Structure::ServiceLayer::LandGame::GunsControllers::CenturionGroupController;

class LevelFights : public controller_test::LevelSceneFixture {
protected:
    engine::GameObject& CruisingCar() {
        engine::GameObject* car = Cruise().GetGameObject();
        for (auto* gun : car->getComponentsInChildren<CenturionGroupController>())
            gun->gameObject().setActive(false);
        return *car;
    }

    engine::GameObject& Clone(const std::string& path, const glm::vec3& at) {
        engine::GameObject* t = engine_->resources().load(path);
        if (t == nullptr) throw std::runtime_error("no template at " + path);
        return engine_->instantiate(*t, at, glm::quat(1, 0, 0, 0));
    }
};

TEST_F(LevelFights, AFightingEnemyCatchesTheCarAndHoldsStationAheadOfIt) {
    engine::GameObject& car = CruisingCar();
    const glm::vec3 start = car.transform().position();
    // One lane over, 600 ahead: beyond its catch, so the car must come up to it.
    engine::GameObject& jeep = Clone("LandGame/fighting Enemies/raider_jeep", start + glm::vec3(4, 0, 600));
    auto* fighting = jeep.getComponent<FightingEnemy>();
    fighting->GameController(&Controller());
    const engine::Ref<engine::GameObject> alive(&jeep);

    // The road's own fighting enemies hold station at the same spot when they come into its lane,
    // and two that touch both explode: they are taken off its lane, so it can be watched alone.
    float caughtAt = -1;
    double heldSeconds = 0, longestHeld = 0;
    for (int frame = 0; frame < 60 * 20 && alive; ++frame) {
        for (engine::GameObject* other : engine_->findAllWithTag("fightingEnemy"))
            if (other != alive.get() &&
                std::abs(other->transform().position().x - alive->transform().position().x) < 2)
                engine_->destroy(other);
        Frames(1);
        if (!alive) break;
        const float lead = alive->transform().position().z - car.transform().position().z;
        if (caughtAt < 0 && fighting->Station() != nullptr) caughtAt = lead;
        heldSeconds = caughtAt >= 0 && lead > 420 && lead < 480 ? heldSeconds + 1.0 / 60 : 0;
        longestHeld = std::max(longestHeld, heldSeconds);
    }
    ASSERT_TRUE(alive) << "it holds station for good";
    EXPECT_GT(caughtAt, 400) << "caught by its catch trigger, about 440 ahead";
    EXPECT_EQ(fighting->Station(),
              static_cast<Structure::CoreLayer::Interfaces::Helpers::INavigatable*>(Controller().Player()));
    EXPECT_GE(Controller().RunCensus()->Caught(), 1);
    EXPECT_GT(longestHeld, 8.0) << "station is 450 ahead";
    EXPECT_GT(Controller().RunCensus()->StationSeconds(), 8.0);
    // Its turret reaches back to the car and fires.
    EXPECT_GT(Controller().RunCensus()->EnemyProjectiles(), 0);
}

TEST_F(LevelFights, AGunPairCarFiresVolleysAtTheCarUntilTheCarComesUpToIt) {
    engine::GameObject& car = CruisingCar();
    const glm::vec3 start = car.transform().position();
    // In the car's lane, 150 ahead: the car behind it is in its guns' trigger at once.
    engine::GameObject& van = Clone("LandGame/enemies/night_van", start + glm::vec3(0, 0, 150));
    van.getComponent<EnemyCar>()->GameController(&Controller());
    const engine::Ref<engine::GameObject> alive(&van);
    auto* guns = van.getComponentInChildren<EnemyTowGunsController>();
    ASSERT_NE(guns, nullptr);
    const engine::Ref<EnemyTowGunsController> gunsRef(guns);

    float nearestAlive = std::numeric_limits<float>::max();
    long long volleys = 0;
    for (int frame = 0; frame < 60 * 10 && alive; ++frame) {
        Frames(1);
        if (!alive) break;
        nearestAlive = std::min(nearestAlive, alive->transform().position().z - car.transform().position().z);
        volleys = gunsRef->Volleys();
    }
    EXPECT_LT(nearestAlive, 20) << "the van stays on the road until the car is upon it";
    EXPECT_GE(volleys, 2);
    // It went only when the car rammed it, never by the clean-up volume ahead of the car.
    const auto& enemies = Controller().RunCensus()->EnemiesByKind();
    ASSERT_EQ(enemies.count("enemyCar"), 1u);
    EXPECT_EQ(enemies.at("enemyCar").cleanupAhead, 0);
}

} // namespace
