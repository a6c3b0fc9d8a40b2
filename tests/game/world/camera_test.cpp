#include "GameStandIns.h"

#include "EngineFixture.h"

#include "Structure/TopLayer/Controllers/CameraController.h"

#include "engine/Engine.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using game_support::StandInCar;
using game_support::StandInGameController;
using Structure::TopLayer::Controllers::CameraController;

constexpr double kFrame = 0.02;
// Straight line from the camera at (0, 20, -30) to the car at the origin, so the height counts as
// well.
const float kStraightDistance = std::sqrt(20.0f * 20.0f + 30.0f * 30.0f); // about 36.06

class CameraFollow : public testing_support::EngineFixture {
protected:
    CameraFollow() {
        engine().loadSceneText(R"({ "objects": [
            { "name": "Main Camera", "tag": "MainCamera", "transform": { "position": [0, 20, -30] },
              "components": [ { "type": "Camera" }, { "type": "CameraController" } ] },
            { "name": "Game", "components": [ { "type": "StandInGameController" } ] },
            { "name": "Car", "components": [ { "type": "StandInCar" } ] } ] })");
        camera = engine().findWithTag("MainCamera")->getComponent<CameraController>();
        game = engine().find("Game")->getComponent<StandInGameController>();
        player = engine().find("Car")->getComponent<StandInCar>();
        // The game controller's order: the controller first, then the car.
        camera->GameFactory(game);
        camera->Player(player);
    }

    glm::vec3 at() const { return camera->transform().position(); }
    void place(const glm::vec3& p) { camera->transform().setPosition(p); }
    void step() { engine().frame(kFrame); }
    void kill() { game->PlayerKilledObservable().raise(1, false, 1000); }

    CameraController* camera = nullptr;
    StandInGameController* game = nullptr;
    StandInCar* player = nullptr;
};

TEST_F(CameraFollow, OffsetsAreMeasuredWhenThePlayerIsSetAndZFollowsRigidly) {
    EXPECT_NEAR(camera->CameraZdistance(), kStraightDistance, 1e-4);
    EXPECT_FLOAT_EQ(camera->CameraYdistance(), 20);

    step();
    EXPECT_NEAR(at().z, -kStraightDistance, 1e-4) << "the straight distance, not the z difference";
    EXPECT_FLOAT_EQ(at().y, 20);

    // 1999 comes after 2000 to show that the camera also goes back in a single step; z has no
    // smoothing.
    for (float z : {150.0f, 2000.0f, 1999.0f}) {
        player->moveTo({0, 0, z});
        step();
        EXPECT_NEAR(at().z, z - kStraightDistance, 1e-3);
    }
}

TEST_F(CameraFollow, SidewaysAndUpDownCloseOnTheCarByTheUnscaledFrameTime) {
    struct Row {
        float smoothing;
        double frameSeconds, timeScale;
        float lateral, vertical; // share of the gap closed by one physics step
    };
    // The lateral share is smoothing times real frame seconds, the vertical one a quarter of that.
    // In the last row 100 x 0.02 = 2 is cut to 1, while the quarter is taken before the cut and
    // gives 0.5.
    const std::vector<Row> rows{
        {1, 0.02, 1, 0.02f, 0.005f},
        {2.5f, 0.02, 1, 0.05f, 0.0125f},
        {1, 0.04, 0.5, 0.04f, 0.01f}, // slow motion: one step, but on 0.04 s of real time
        {100, 0.02, 1, 1, 0.5f},      // factors stop at 1
    };
    for (const Row& row : rows) {
        camera->Smothing(row.smoothing);
        engine::Time::setTimeScale(row.timeScale);
        player->moveTo({10, 4, 0});
        // Each row needs the same starting gaps, since the row before has already closed part of
        // them.
        place({0, 20, -kStraightDistance});
        engine().frame(row.frameSeconds);
        // Lateral gap 10; vertical gap 4 (the car's y 4 plus the measured 20, from 20).
        EXPECT_NEAR(at().x, 10 * row.lateral, 1e-4) << "smoothing " << row.smoothing;
        EXPECT_NEAR(at().y, 20 + 4 * row.vertical, 1e-4) << "smoothing " << row.smoothing;
    }

    // Paused, there are no physics steps and so no follow at all.
    engine::Time::setTimeScale(0);
    // A single follow step would pull z from 0 to about -36.06, so an unchanged position proves
    // that none ran.
    place({0, 20, 0});
    for (int i = 0; i < 10; ++i)
        step();
    EXPECT_EQ(at(), glm::vec3(0, 20, 0));
}

// A car that climbs or drops faster than the smooth follow (wings taking off, landing) still has
// the camera within maxHeightLag of the height it aims at, after the steps and after the frame's
// updates alike; a car that rests leaves the smooth follow as it was.
TEST_F(CameraFollow, TheHeightNeverTrailsTheCarByMoreThanItsBound) {
    camera->maxHeightLag = 0.5f;
    step();
    for (const float carY : {40.0f, 0.0f, 65.0f, 3.0f}) {
        player->moveTo({0, carY, 0});
        step();
        EXPECT_NEAR(at().y, carY + 20, 0.5f + 1e-4f) << "the car at " << carY;
    }
    // Resting, the smooth follow closes the last half unit as before.
    const float left = at().y - 23;
    step();
    EXPECT_NEAR(at().y - 23, left * (1 - 1 * 0.02f * 0.25f), 1e-4f);
}

TEST_F(CameraFollow, FrozenWhileTheCarIsKilledAndFollowingAgainAfterTheRevival) {
    step();
    const glm::vec3 before = at();
    kill();
    player->moveTo({8, 3, 400});
    for (int i = 0; i < 20; ++i)
        step();
    EXPECT_EQ(at(), before);

    game->PlayerRevivedeObservable().raise();
    step();
    EXPECT_NEAR(at().z, 400 - kStraightDistance, 1e-3);
    EXPECT_GT(at().x, 0);
}

TEST_F(CameraFollow, AfterTheWinLineZStaysWhileXAndYDriftToTheCentreAndStartingHeight) {
    camera->Smothing(5);
    player->moveTo({8, 10, 100});
    for (int i = 0; i < 100; ++i)
        step();
    // With smoothing 5 a step closes 0.1 of the lateral and 0.025 of the vertical gap, so 100
    // steps bring x close to 8 and y to about 29.2, on the way to 30.
    ASSERT_GT(at().x, 7);
    ASSERT_GT(at().y, 24);
    const float z = at().z;

    kill(); // winning outranks a death, before or after it
    game->PlayerWonObservable().raise();
    kill();
    player->moveTo({8, 10, 900});
    glm::vec3 last = at();
    step();
    // One step with factor 5 x 0.02 for both axes.
    EXPECT_NEAR(at().x, last.x * 0.9f, 1e-3);
    // The vertical quarter no longer applies after the win: y goes from about 29.2 to about 28.3
    // in one step.
    EXPECT_NEAR(at().y, last.y + (20 - last.y) * 0.1f, 1e-3);
    for (int i = 0; i < 300; ++i)
        step();
    EXPECT_FLOAT_EQ(at().z, z);
    EXPECT_NEAR(at().x, 0, 1e-3);
    EXPECT_NEAR(at().y, 20, 1e-3) << "the height the camera had when it was created";
}

TEST_F(CameraFollow, AFailingStepIsSkippedAndTheNextOneFollows) {
    step();
    const glm::vec3 before = at();
    player->moveTo({4, 0, 50});
    // Makes GetGameObject() throw inside the follow step; the camera has to catch it before the
    // engine counts a hook error, and without a half-made move.
    player->failing = true;
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(at(), before);
    EXPECT_EQ(engine().hookErrors(), 0) << "the camera handles its own errors";

    player->failing = false;
    step();
    EXPECT_NEAR(at().z, 50 - kStraightDistance, 1e-3);
}

TEST_F(CameraFollow, ZoomsWalkTheDistanceOneUnitPerTenthOfASecond) {
    // Level with the car, the straight distance is a whole 33, which keeps the zoom steps whole
    // too.
    place({0, 0, -33});
    camera->Player(player);
    ASSERT_FLOAT_EQ(camera->CameraZdistance(), 33);

    camera->ZoomIn(30);
    EXPECT_FLOAT_EQ(camera->CameraZdistance(), 32);
    // The first unit goes at once, the next at 0.1 s and 0.2 s; sampling between those moments
    // keeps frame rounding out of the result.
    const std::vector<std::pair<double, float>> timeline{{0.06, 32}, {0.14, 31}, {0.24, 30}, {1.0, 30}};
    double now = 0;
    for (const auto& [time, expected] : timeline) {
        runFor(time - now, kFrame);
        now = time;
        EXPECT_FLOAT_EQ(camera->CameraZdistance(), expected) << "at " << time << " s";
    }
    EXPECT_NEAR(at().z, -30, 1e-4) << "the follow uses the zoomed distance";

    camera->ZoomOut(30);
    runFor(0.5, kFrame);
    EXPECT_FLOAT_EQ(camera->CameraZdistance(), 30);

    // A new zoom replaces one under way.
    camera->ZoomIn(20);
    camera->ZoomOut(32);
    runFor(1.0, kFrame);
    EXPECT_FLOAT_EQ(camera->CameraZdistance(), 32);
}

} // namespace
