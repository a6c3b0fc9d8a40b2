// The controllers bound to the player's distance: the end controller riding ahead until the end is
// near, and the destruction controller clearing what the car has passed.
#include "StandIns.h"

#include "Structure/ServiceLayer/LandGame/Environment/Objects/Barrier.h"
#include "Structure/TopLayer/Controllers/DestructionController.h"
#include "Structure/TopLayer/Controllers/EndController.h"

#include "EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <vector>

namespace {

using namespace effects_test;
using Structure::ServiceLayer::LandGame::Environment::Objects::Barrier;
using Structure::TopLayer::Controllers::DestructionController;
using Structure::TopLayer::Controllers::EndController;

// At this frame length a speed of 300 comes to 5 units a frame, which is the figure behind the
// distances the tests below expect.
constexpr double kFrame = 1.0 / 60.0;

/// A scene with a stand-in game controller and its car at the origin.
class DistanceBound : public testing_support::EngineFixture {
protected:
    // Builds what the controllers reach the car through: they are handed game_, and its player
    // reference points at the car's StandInCar. Tests that skip the GameController call leave a
    // controller without that link.
    DistanceBound() : EngineFixture(ROADBLITZ_CONTENT_DIR) {
        engine::GameObject& controller = engine().createObject("Game Controller");
        controller.setTag("sceneController");
        game_ = &controller.addComponent<StandInGameController>();
        car_ = &engine().createObject("Car");
        car_->setTag("playerCar");
        player_ = &car_->addComponent<StandInCar>();
        game_->player.reset(player_);
    }

    // Puts the car there in one jump, with x and y back at 0. It raises no distance event, so a
    // test of the end controller must raise one itself afterwards.
    void driveCarTo(float z) { car_->transform().setPosition({0, 0, z}); }

    StandInGameController* game_ = nullptr;
    engine::GameObject* car_ = nullptr;
    StandInCar* player_ = nullptr;
};

TEST_F(DistanceBound, EndControllerRidesDeltaZAheadUntilNoMoreThanDeltaZRemains) {
    // deltaZ 300 and a level of 50009: it follows while the walked distance is below 49709.
    engine::GameObject& end = engine().createObject("End");
    // None of these coordinates is 0, so a controller that overwrote x or y instead of keeping
    // them would show.
    end.transform().setPosition({1.5f, 2, 7});
    EndController& controller = end.addComponent<EndController>();
    controller.deltaZ = 300;
    controller.GameController(game_);
    EXPECT_FLOAT_EQ(controller.Distance(), 300);

    // Walked 0 would move the object to z 300 if it were already listening. Staying at 7 shows
    // that handing over the game controller does not subscribe; BindWithPlayer does.
    game_->DistanceChangedObservable().raise(0, 50009);
    EXPECT_EQ(end.transform().position(), glm::vec3(1.5f, 2, 7)) << "not bound yet";
    controller.BindWithPlayer();

    struct Step {
        int walked;
        bool follows;
    };
    // The edge is 50009 - 300 = 49709. At 49708 there are 301 units left and the object still
    // follows; at 49709 exactly 300 are left and it stops. The last row overshoots the level, so
    // what remains is negative, and it must not start moving again.
    const Step steps[] = {{0, true},      {1000, true},   {49708, true}, {49709, false},
                          {49800, false}, {50009, false}, {50100, false}};
    // Changes only on steps that follow, so each later step checks that the object holds its last
    // place rather than merely that it is not ahead of the car.
    float expectedZ = 7;
    for (const Step& s : steps) {
        driveCarTo(float(s.walked));
        game_->DistanceChangedObservable().raise(s.walked, 50009);
        if (s.follows) expectedZ = float(s.walked) + 300;
        const glm::vec3 p = end.transform().position();
        EXPECT_FLOAT_EQ(p.z, expectedZ) << "walked " << s.walked;
        EXPECT_FLOAT_EQ(p.x, 1.5f);
        EXPECT_FLOAT_EQ(p.y, 2);
    }
    // The resting place is 50008, set by the last step that followed, one unit short of the
    // level's length of 50009.
    EXPECT_FLOAT_EQ(end.transform().position().z, 49708 + 300);
}

// BindWithPlayer needs GameController to have been called first. A missed call is reported at once
// as a std::logic_error, not as an object that silently never moves.
TEST_F(DistanceBound, EndControllerBoundWithoutAGameControllerSaysSo) {
    EndController& controller = engine().createObject("End").addComponent<EndController>();
    EXPECT_THROW(controller.BindWithPlayer(), std::logic_error);
}

/// Records, in every physics step after the controllers have run, how far one object is from another in z.
class StepProbe : public engine::Component {
public:
    // Both must be set before the next physics step, because onFixedUpdate dereferences them
    // without a check.
    engine::Ref<engine::GameObject> from, to;
    std::vector<float> gaps;
    void onFixedUpdate() override {
        // Taken as to minus from, so an object trailing the car gives a negative gap.
        gaps.push_back(to->transform().position().z - from->transform().position().z);
    }
};

TEST_F(DistanceBound, DestructionControllerKeepsDeltaZFromTheCarEveryPhysicsStep) {
    engine::GameObject& volume = engine().createObject("Destruction");
    volume.transform().setPosition({3, 4, 0});
    DestructionController& controller = volume.addComponent<DestructionController>();
    // The sign carries the direction: -50 keeps the volume behind the car, where the end
    // controller's 300 puts its object ahead.
    controller.DeltaZ = -50;
    controller.GameController(game_);
    player_->Speed = 300;

    // The car already has its speed during these frames, so a volume still at z 0 shows that it
    // waits for the bind.
    frames(5, kFrame);
    EXPECT_FLOAT_EQ(volume.transform().position().z, 0) << "not bound yet";
    controller.BindWithPlayer();
    // Created after the bind, so no gap from the unbound frames gets into the list.
    StepProbe& probe = engine().createObject("Probe").addComponent<StepProbe>();
    probe.from.reset(car_);
    probe.to.reset(&volume);
    frames(30, kFrame);
    // Half a second at 0.02 s a step gives about 25 samples. Without this floor the loop below
    // would pass on an empty list.
    ASSERT_GE(probe.gaps.size(), 20u);
    for (float gap : probe.gaps)
        EXPECT_NEAR(gap, -50, 1e-3);
    EXPECT_GT(car_->transform().position().z, 100);
    EXPECT_FLOAT_EQ(volume.transform().position().x, 3);
    EXPECT_FLOAT_EQ(volume.transform().position().y, 4);
}

TEST_F(DistanceBound, DestructionControllerRemovesDestroyableRootsWithoutExplosionAndIgnoresTheRest) {
    engine::GameObject& volume = engine().createObject("Destruction");
    DestructionController& controller = volume.addComponent<DestructionController>();
    // Kinematic, so physics forces do not move the volume and its place comes from the controller.
    volume.addComponent<engine::Rigidbody>().isKinematic = true;
    auto& trigger = volume.addComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    // The 10 units along z matter: centred on 50, the volume spans 45 to 55 and takes in the
    // objects at 48, 50 and 52. Across x it spans -20 to 20, which covers all three.
    trigger.size = {40, 20, 10};
    controller.DeltaZ = -50;
    controller.GameController(game_);
    controller.BindWithPlayer();

    // Things the car has passed, about 50 behind it once it has driven 100 units on.
    engine::GameObject& barrier = engine().createObject("Barrier");
    barrier.setTag("barrier");
    barrier.transform().setPosition({0, 0, 50});
    barrier.addComponent<Barrier>();
    barrier.addComponent<engine::BoxCollider>();

    engine::GameObject& enemy = engine().createObject("Enemy");
    enemy.transform().setPosition({4, 0, 52});
    StandInEnemy& enemyCar = enemy.addComponent<StandInEnemy>();
    engine::GameObject& enemyBody = engine().createObject("Body");
    enemyBody.transform().setParent(&enemy.transform(), false);
    enemyBody.addComponent<engine::BoxCollider>(); // the collider sits below the destroyable root

    engine::GameObject& scenery = engine().createObject("Scenery");
    scenery.transform().setPosition({-4, 0, 48});
    // The control case: it has a collider inside the volume like the others, but no destroyable
    // component, so it has to survive.
    scenery.addComponent<engine::BoxCollider>();

    // The jump brings the volume to 100 - 50 = 50, onto objects it was well clear of before.
    driveCarTo(100);
    // Three frames are 0.05 s, enough for at least two physics steps, so the volume can move, meet
    // the colliders and have the removals carried out.
    frames(3, kFrame);
    EXPECT_EQ(engine().find("Barrier"), nullptr);
    EXPECT_EQ(enemyCar.destroyed, 1);
    EXPECT_EQ(enemyCar.destroyedWithExplosion, 0);
    EXPECT_NE(engine().find("Scenery"), nullptr);
}

TEST_F(DistanceBound, TheAuthoredDestructionVolumeNeverReachesTheCar) {
    // The car is destroyable, so the authored volume must stay clear of it at every speed the
    // car can reach, and still catch what the car leaves behind.
    engine::GameObject* authored = engine().resources().load("LandGame/level/DestructionController");
    ASSERT_NE(authored, nullptr);
    EXPECT_EQ(authored->tag(), "destructionController");
    engine::GameObject& volume = engine().instantiate(*authored);
    auto* controller = volume.getComponent<DestructionController>();
    ASSERT_NE(controller, nullptr);
    controller->GameController(game_);
    controller->BindWithPlayer();

    car_->addComponent<engine::Rigidbody>().isKinematic = true;
    auto& carTrigger = car_->addComponent<engine::BoxCollider>();
    carTrigger.isTrigger = true;
    carTrigger.size = {2.5f, 2, 6};
    // Collects the tags the car's trigger meets during the whole drive, which the checks at the
    // end read.
    auto& recorder = car_->addComponent<TriggerRecorder>();
    engine::GameObject& barrier = engine().createObject("Barrier");
    barrier.setTag("barrier");
    barrier.transform().setPosition({0, 0, 400});
    barrier.addComponent<Barrier>();
    barrier.addComponent<engine::BoxCollider>().size = {3, 1, 1};

    // Each speed lasts one second. Starting at 0 tests the volume beside a standing car, and
    // dropping from 1000 to 0 tests that it does not run on into a car that stops dead. The
    // distances add up to 300 + 500 + 1000 = 1800, so the 1500 asked for below leaves some margin.
    for (float speed : {0.0f, 300.0f, 500.0f, 1000.0f, 0.0f}) {
        player_->Speed = speed;
        frames(60, kFrame);
    }
    EXPECT_GT(car_->transform().position().z, 1500);
    // This has to hold for the next check to mean anything: a recorder that noted nothing would
    // also never have met the volume.
    EXPECT_THAT(recorder.entered, testing::Contains("barrier")) << "the car's trigger works";
    EXPECT_THAT(recorder.entered, testing::Not(testing::Contains("destructionController")));
    EXPECT_EQ(engine().find("Barrier"), nullptr) << "the barrier the car drove through was not cleared";
}

} // namespace
