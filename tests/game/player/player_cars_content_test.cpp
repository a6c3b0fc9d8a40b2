// The three authored player cars: what the game relies on in each template, and each one driven
// down the lanes.

#include "PlayerFixture.h"

#include "Global/rotateTire.h"
#include "Structure/CoreLayer/Controllers/HealthProgress.h"
#include "Structure/CoreLayer/Helpers/CenterPoint.h"
#include "Structure/CoreLayer/Models/PlayerModel.h"
#include "Structure/Globals.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/ExplosionController.h"
#include "Structure/ServiceLayer/LandGame/Environment/Objects/MoverCoin.h"
#include "Structure/ServiceLayer/LandGame/PlayerControllers/PlayerCollisionController.h"
#include "Structure/ServiceLayer/LandGame/SharedControllers/Exhaust.h"

#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace player_test {
namespace {

using Structure::CoreLayer::Models::PlayerModel;
using Structure::ServiceLayer::LandGame::PlayerControllers::PlayerCollisionController;

// Each test of this suite runs once for every number given to the instantiation below, and that
// number is both the template's folder and the id expected in its PlayerModel. The template checks
// read the loaded object directly, while the driving and coin tests spawn a car from it first.
class AuthoredCars : public PlayerFixture, public ::testing::WithParamInterface<int> {
protected:
    engine::GameObject& carTemplateObject() {
        const std::string path = "LandGame/players/" + std::to_string(GetParam());
        engine::GameObject* t = engine().resources().load(path);
        // A function that returns a reference can't use ASSERT macros, which need a void return.
        // Throwing makes GoogleTest fail this car's case with the path in the message, and the
        // other cars still run.
        if (t == nullptr) throw std::runtime_error("no car at " + path);
        return *t;
    }
};

TEST_P(AuthoredCars, TemplateCarriesWhatTheGameNeeds) {
    engine::GameObject& t = carTemplateObject();
    EXPECT_EQ(t.tag(), "playerCar");
    auto* model = t.getComponent<PlayerModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Id, GetParam()) << "the id is the folder's number";
    auto* car = t.getComponent<PlayerCar>();
    ASSERT_NE(car, nullptr);
    for (const auto* clip :
         {&car->EngineStartClip, &car->EngineRegularSpeedClip, &car->FlayingClip, &car->DestroyClip})
        EXPECT_TRUE(*clip) << clip->path;
    // With equal paths the car would sound the same on the road and in the air, and the clip
    // change at take-off couldn't be told apart.
    EXPECT_NE(car->EngineRegularSpeedClip.path, car->FlayingClip.path);
    auto* body = t.getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic);

    auto* handler = t.getComponentInChildren<PlayerCollisionController>(true);
    ASSERT_NE(handler, nullptr);
    EXPECT_NE(&handler->gameObject(), &t) << "the trigger sits on a child, away from the gifts' contacts";
    auto* trigger = handler->gameObject().getComponent<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);

    auto* health = t.getComponentInChildren<Structure::CoreLayer::Controllers::HealthProgress>(true);
    ASSERT_NE(health, nullptr);
    // The search starts at the health object and not at the car, so a ProgressBar elsewhere on the
    // car doesn't satisfy the check.
    auto* bar = health->gameObject().getComponentInChildren<engine::ProgressBar>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 100);
    ASSERT_NE(bar->canvas(), nullptr);
    EXPECT_EQ(bar->canvas()->mode, engine::Canvas::Mode::World);

    auto* spinner = t.getComponentInChildren<rotateTire>(true);
    ASSERT_NE(spinner, nullptr);
    // Only the sum is fixed, so two front and two rear wheels pass as well as any other split of
    // four. An unset reference still counts towards size(), which is why the two loops below test
    // each entry.
    EXPECT_EQ(spinner->frontTires.size() + spinner->rearTires.size(), 4u);
    for (const auto& wheel : spinner->frontTires)
        EXPECT_TRUE(wheel);
    for (const auto& wheel : spinner->rearTires)
        EXPECT_TRUE(wheel);

    auto* exhaust =
        t.getComponentInChildren<Structure::ServiceLayer::LandGame::SharedControllers::Exhaust>(true);
    ASSERT_NE(exhaust, nullptr);
    // The loops below would pass without checking anything on empty lists, and Exhaust itself
    // accepts empty lists silently, so a car with no effects has to be caught here.
    ASSERT_FALSE(exhaust->Fires.empty());
    ASSERT_FALSE(exhaust->Smokes.empty());
    for (const auto& o : exhaust->Fires)
        EXPECT_NE(o->getComponent<engine::ParticleSystem>(), nullptr);
    for (const auto& o : exhaust->Smokes)
        EXPECT_NE(o->getComponent<engine::ParticleSystem>(), nullptr);
    EXPECT_GE(t.getComponentsInChildren<engine::MeshRenderer>(true).size(), 15u)
        << "body, cabin, wheels, lights";
}

TEST_P(AuthoredCars, DrivesDownTheLanesAndDiesOnABarrier) {
    build("");
    // The pool is filled before the drive so that the death at the end runs with the game's own
    // explosions.
    Structure::ServiceLayer::LandGame::Environment::Controllers::ExplosionController::LoadExplosions(
        engine().resources(), Structure::Globals::LandGameExplosions);
    spawnCar(carTemplateObject());
    EXPECT_EQ(carPosition(), glm::vec3(0)) << "authored on lane 2 at road height";
    Counter killed;
    car->AddKilledAction(killed.action());
    car->Move(3);
    // The limit of 1000 frames is 20 s at 0.02 s each, which has to cover the engine start, the
    // idling and the 3 s ramp. The wait can also end at the limit, so the speed is asserted again
    // afterwards.
    stepUntil([&] { return car->CurrentSpeed() == car->RegularSpeed(); }, 1000);
    ASSERT_EQ(car->CurrentSpeed(), car->RegularSpeed());
    car->TurnLeft();
    // Each frame closes a tenth of the gap from x 0 to x -4. The gap is about 0.92 after 14 frames
    // and snaps shut on the next one, so 60 frames leave plenty to spare.
    step(60);
    EXPECT_NEAR(carPosition().x, -4, 1e-3f);
    EXPECT_EQ(carPosition().y, 0);
    EXPECT_NEAR(body().velocity.z, car->RegularSpeed(), 1e-3f);
    // The three cars have different regular speeds and still reach the same pitch, because the
    // speed is divided by the car's own regular speed: 0.3 + 1 x 1.5 = 1.8.
    EXPECT_NEAR(car->EngineAudioSource()->pitch, 1.8f, 1e-4f);
    EXPECT_TRUE(car->EngineAudioSource()->isPlaying());

    engine::GameObject& barrier = engine().createObject("Barrier");
    barrier.setTag("barrier");
    // The barrier is placed where the car will be after one frame. At 300 units per second that is
    // 6 units ahead; at the car's present position it would already lie behind after the step.
    barrier.transform().setPosition(carPosition() + body().velocity * float(kFrame) + glm::vec3(0, 0.7f, 0));
    barrier.addComponent<engine::BoxCollider>();
    step();
    EXPECT_EQ(killed.calls, 1);
    EXPECT_TRUE(car->DestroyAudioSource()->isPlaying());
}

// Coins fly to the car's CenterPoint, and guns and missiles look for it among the children of a
// target's root: every car carries one there, at the middle of its trigger box.
TEST_P(AuthoredCars, CarriesACenterPointThatCoinsFlyTo) {
    using Structure::CoreLayer::Helpers::CenterPoint;
    engine::GameObject& t = carTemplateObject();
    engine::GameObject* marker = nullptr;
    // Only direct children are looked at, because that is where the aiming code searches. The
    // count over the whole hierarchy below then rules out a second marker deeper down.
    for (engine::GameObject* child : t.children())
        if (child->getComponent<CenterPoint>() != nullptr) marker = child;
    ASSERT_NE(marker, nullptr) << "no CenterPoint among the car's children";
    EXPECT_EQ(t.getComponentsInChildren<CenterPoint>(true).size(), 1u);
    auto* handler = t.getComponentInChildren<PlayerCollisionController>(true);
    ASSERT_NE(handler, nullptr);
    const auto* trigger = handler->gameObject().getComponent<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    // The trigger's centre is relative to its own object, so that object's offset is added to it.
    // The sum is in the car's space only while the object hangs directly under the root, unrotated
    // and unscaled. The comparison is exact, so the authored numbers must add up without rounding.
    EXPECT_EQ(marker->transform().localPosition(),
              handler->gameObject().transform().localPosition() + trigger->center);

    build("");
    spawnCar(t);
    engine::GameObject& coinObject = engine().createObject("Coin");
    coinObject.transform().setPosition({3, 0, 60});
    auto& coin =
        coinObject.addComponent<Structure::ServiceLayer::LandGame::Environment::Objects::MoverCoin>();
    // The coin is given the car's root, and MoveToTarget replaces that target with the marker
    // child. The checks below confirm a different object that carries the marker and still belongs
    // to the same car.
    coin.Target(&car->gameObject());
    coin.MoveToTarget();
    ASSERT_NE(coin.Target(), nullptr);
    EXPECT_NE(coin.Target(), &car->gameObject());
    EXPECT_NE(coin.Target()->getComponent<CenterPoint>(), nullptr);
    EXPECT_EQ(&coin.Target()->root(), &car->gameObject());
}

// A fourth car needs its number here and in the id lists of the two tests below, which load the
// cars without this parameter.
INSTANTIATE_TEST_SUITE_P(Cars, AuthoredCars, ::testing::Values(1, 2, 3));

// Guns, missiles and coins aim at a vehicle's CenterPoint, looked for among its root's children:
// every vehicle the road brings has one there.
TEST_F(PlayerFixture, EveryVehicleTemplateCarriesItsCenterPointAsAChildOfItsRoot) {
    using Structure::CoreLayer::Helpers::CenterPoint;
    std::vector<engine::GameObject*> vehicles;
    for (int id : {1, 2, 3}) // the cars' folders also hold their guns and gifts
        vehicles.push_back(
            engine().resources().load(Structure::Globals::LandgamePlayersUrl() + std::to_string(id)));
    for (const std::string& folder :
         {Structure::Globals::LandGameEnemiesUrl(), Structure::Globals::LandGameFightingEnemiesUrl()}) {
        const auto found = engine().resources().loadAll(folder);
        // An empty folder would add no vehicles and so skip their checks unnoticed; this names the
        // folder that failed.
        EXPECT_FALSE(found.empty()) << folder;
        vehicles.insert(vehicles.end(), found.begin(), found.end());
    }
    EXPECT_GE(vehicles.size(), 9u) << "three cars, four enemy cars, two fighting enemies";
    for (engine::GameObject* v : vehicles) {
        ASSERT_NE(v, nullptr);
        // The checks below don't say which template they look at, so the trace adds its name to
        // any failure. It comes after the null check because it reads the object.
        SCOPED_TRACE(v->name());
        int markers = 0;
        for (engine::GameObject* child : v->children())
            markers += child->getComponent<CenterPoint>() != nullptr ? 1 : 0;
        EXPECT_EQ(markers, 1);
        EXPECT_EQ(v->getComponentsInChildren<CenterPoint>(true).size(), 1u);
    }
}

TEST_F(PlayerFixture, TheThreeCarsFeelDifferent) {
    // A set drops duplicates, so three entries after three cars mean that no two cars share a
    // value.
    std::set<float> regular, top;
    for (int id : {1, 2, 3}) {
        engine::GameObject* t = engine().resources().load("LandGame/players/" + std::to_string(id));
        ASSERT_NE(t, nullptr);
        const auto* model = t->getComponent<PlayerModel>();
        regular.insert(model->RegularSpeed);
        top.insert(model->SupermaxSpeed);
        EXPECT_LT(model->RegularSpeed, model->MaxSpeed);
        EXPECT_LT(model->MaxSpeed, model->SupermaxSpeed);
    }
    EXPECT_EQ(regular.size(), 3u);
    EXPECT_EQ(top.size(), 3u);
}

} // namespace
} // namespace player_test
