// The lane queues: waves across lanes in one frame, 200 units of player travel between waves,
// 50 entries per lane, the stop below 3000 remaining; the lanes and their controller.

#include "GenerationFixture.h"

#include "Structure/CoreLayer/Generators/EnemyGenerator.h"
#include "Structure/CoreLayer/Generators/MainGenerator.h"
#include "Structure/CoreLayer/Interfaces/NotImplementedError.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/LanesController.h"
#include "Structure/ServiceLayer/LandGame/Environment/Objects/Lane.h"

#include "engine/Content.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace generation_support;
using Structure::CoreLayer::Generators::MainGenerator;
using Structure::ServiceLayer::LandGame::Environment::Controllers::LanesController;
using Structure::ServiceLayer::LandGame::Environment::Objects::Lane;

class MainGeneratorTest : public GenerationFixture {
protected:
    /// A scene with lanes at the given x, a main generator over them and one barrier template
    /// authored at height 1.5, turned 30 degrees about y.
    void build(const std::vector<float>& lanesX) {
        loadScene(1, lanesX);
        player().moveTo({0, 0, 10});
        lanesController().GameController(&controller());
        lanesController().BindWithPlayer();
        cone_ = engine::loadTemplateText(R"({"name": "Cone", "transform": {"position": [7, 1.5, 9],
            "rotation": [0, 30, 0]}, "components": [{"type": "TestBarrier"}]})",
                                         "cone", engine().resources());
        main_ = std::make_unique<MainGenerator>(lanesController().Lanes(), &controller());
    }

    LanesController& lanesController() { return *engine().find("Lanes")->getComponent<LanesController>(); }
    TestBarrier* cone() { return cone_->getComponent<TestBarrier>(); }

    /// Queues the cone on a lane; the callback records which clone came out when.
    void enqueue(int lane, int id) {
        main_->Enqueue(lane, cone(),
                       engine::Callback<Helpers::IDestroyable*>::lambda([this, id](Helpers::IDestroyable* d) {
                           clones_.push_back({id, engine().clock().frameCount,
                                              d->GetGameObject()->transform().position(),
                                              d->GetGameObject()});
                       }));
    }

    struct Clone {
        int id;
        long long frame;
        glm::vec3 position;
        engine::GameObject* object;
    };

    std::unique_ptr<engine::GameObject> cone_;
    std::unique_ptr<MainGenerator> main_;
    std::vector<Clone> clones_;
};

TEST_F(MainGeneratorTest, EntriesOfDifferentLanesComeOutInOneWaveAtTheLanes) {
    build({4, 0, -4});
    main_->StartListening();
    enqueue(0, 0);
    enqueue(2, 2);

    step(45); // less than the first second of game time
    EXPECT_TRUE(clones_.empty());
    step(10);
    ASSERT_EQ(clones_.size(), 2u);
    EXPECT_EQ(clones_[0].frame, clones_[1].frame);
    const float laneZ = 10 + 300;
    // The lane's x and z, the template's height and rotation.
    EXPECT_EQ(clones_[0].position, glm::vec3(4, 1.5f, laneZ));
    EXPECT_EQ(clones_[1].position, glm::vec3(-4, 1.5f, laneZ));
    EXPECT_LT(
        engine::Transform::angle(clones_[0].object->transform().rotation(), cone_->transform().rotation()),
        1e-3f);
    int cones = 0; // the middle lane got nothing
    for (engine::GameObject* root : engine().activeScene().roots())
        cones += root->name() == "Cone" ? 1 : 0;
    EXPECT_EQ(cones, 2);
}

TEST_F(MainGeneratorTest, TheNextWaveWaitsFor200UnitsOfPlayerTravel) {
    build({4, 0, -4});
    main_->StartListening();
    enqueue(1, 0);
    enqueue(1, 1);
    step(60);
    ASSERT_EQ(clones_.size(), 1u);

    player().moveTo({0, 0, 10 + 199.5f});
    step(20);
    EXPECT_EQ(clones_.size(), 1u);
    player().moveTo({0, 0, 10 + 200.5f});
    step(3);
    ASSERT_EQ(clones_.size(), 2u);
    EXPECT_EQ(clones_[1].id, 1);
    // The lanes ride ahead of the player, so the second clone is 200 units further on.
    EXPECT_NEAR(clones_[1].position.z - clones_[0].position.z, 200.5f, 1e-3f);
}

TEST_F(MainGeneratorTest, A51stEntryIsDroppedAndTheFiftyComeOutInOrder) {
    build({4, 0, -4});
    main_->StartListening();
    for (int i = 0; i < 51; ++i)
        enqueue(0, i);
    step(60);
    for (int wave = 1; wave < 60; ++wave) {
        player().moveTo({0, 0, 10 + 250.0f * static_cast<float>(wave)});
        step(3);
    }
    ASSERT_EQ(clones_.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(clones_[static_cast<std::size_t>(i)].id, i);
    enqueue(0, 99); // room again once released
    player().moveTo({0, 0, 100000});
    step(3);
    EXPECT_EQ(clones_.back().id, 99);
}

TEST_F(MainGeneratorTest, SpawningStopsForGoodBelow3000Remaining) {
    build({4, 0, -4});
    main_->StartListening();
    enqueue(0, 0);
    enqueue(0, 1);
    enqueue(0, 2);
    step(60);
    ASSERT_EQ(clones_.size(), 1u);

    controller().DistanceChangedObservable().raise(7000, 10000); // 3000 left: still spawning
    player().moveTo({0, 0, 500});
    step(3);
    ASSERT_EQ(clones_.size(), 2u);

    controller().DistanceChangedObservable().raise(7001, 10000); // 2999 left
    controller().DistanceChangedObservable().raise(10, 10000);   // the distance growing again changes nothing
    player().moveTo({0, 0, 5000});
    step(30);
    EXPECT_EQ(clones_.size(), 2u);
}

TEST_F(MainGeneratorTest, AWaveThatClonesNothingLeavesTheLastSpawnWhereItWas) {
    build({4, 0, -4});
    main_->StartListening();
    step(60); // empty waves; the last spawn position is still the origin
    enqueue(2, 0);
    step(3);
    EXPECT_TRUE(clones_.empty()); // the player is only 10 units from the origin
    player().moveTo({0, 0, 200});
    step(3);
    ASSERT_EQ(clones_.size(), 1u);
    enqueue(0, 1);
    enqueue(1, 2);
    player().moveTo({0, 0, 400});
    step(3);
    ASSERT_EQ(clones_.size(), 3u);
    EXPECT_EQ(clones_[1].frame, clones_[2].frame);
}

TEST_F(MainGeneratorTest, CallerErrorsAreReported) {
    build({4, 0, -4});
    EXPECT_THROW(enqueue(0, 0), std::logic_error); // before StartListening
    main_->StartListening();
    EXPECT_THROW(enqueue(3, 0), std::out_of_range);
    EXPECT_THROW(enqueue(-1, 0), std::out_of_range);
    EXPECT_EQ(main_->LanesLength(), 3);

    auto* lane = engine().find("Lane0")->getComponent<Lane>();
    EXPECT_THROW(lane->Destroy(true), Structure::CoreLayer::Interfaces::NotImplementedError);
    EXPECT_THROW(lane->Generate(nullptr, {}), std::invalid_argument);
    EXPECT_TRUE(lane->CanDestroy());
    // No callback: the clone is simply made.
    const std::size_t before = engine().objectCount();
    lane->Generate(cone(), {});
    EXPECT_EQ(engine().objectCount(), before + 1);
}

TEST_F(MainGeneratorTest, AGeneratorGoneBeforeTheControllerIsNeverCalledAgain) {
    build({4, 0, -4});
    main_->StartListening();
    enqueue(0, 0);
    const std::size_t routines = engine().routineCount();
    main_.reset();
    EXPECT_EQ(engine().routineCount(), routines - 1);
    controller().DistanceChangedObservable().raise(9000, 10000); // would reach the generator
    step(60);
    EXPECT_TRUE(clones_.empty());
}

TEST_F(MainGeneratorTest, EnemyClonesGetTheGameController) {
    writeTemplate("LandGame/enemies/car", "Car", "TestEnemy");
    build({4, 0, -4});
    main_->StartListening();
    Structure::CoreLayer::Generators::EnemyGenerator enemies("LandGame/enemies", &controller(), main_.get(),
                                                             1);
    enemies.StartGenerating();
    step(60);
    auto* clone = engine().find("Car")->getComponent<TestEnemy>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GameController(), &controller());
}

TEST_F(MainGeneratorTest, TheLanesControllerFollowsThePlayerOnceBound) {
    loadScene(1, {4, 0, -4}, 300);
    LanesController& lanes = lanesController();
    engine().find("Lanes")->transform().setPosition({1, 2, 3});
    lanes.GameController(&controller());
    player().moveTo({5, 0, 100});
    step();
    EXPECT_EQ(lanes.transform().position(), glm::vec3(1, 2, 3)); // not bound yet

    lanes.BindWithPlayer();
    for (float z : {100.0f, 250.0f, 1234.5f}) {
        player().moveTo({-3, 7, z});
        step();
        EXPECT_EQ(lanes.transform().position(), glm::vec3(1, 2, z + 300));
    }
    EXPECT_EQ(lanes.Distance(), 300);
    ASSERT_EQ(lanes.Lanes().size(), 3u);
    EXPECT_EQ(lanes.Lanes()[2]->GetGameObject()->transform().position(), glm::vec3(-4 + 1, 2, 1234.5f + 300));
}

} // namespace
