// The player's car on the road: lanes, the three lateral regimes and the height lock, the speed
// and sound routine, acceleration with its single callback slot, Stop, and flight.

#include "PlayerFixture.h"

#include "Global/rotateTire.h"

#include "engine/Audio.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace player_test {
namespace {

// The tests here build their own road and car and move time on by hand with step or stepUntil.
// Durations are therefore checked as a number of frames times kFrame, with a few frames of
// tolerance for the ticks at which the car's routines resume.
class Driving : public PlayerFixture {};

// ---- Lanes ----

TEST_F(Driving, MoveAimsAtTheStartingLaneAndTurnsStopAtTheOuterLanes) {
    build();
    // The argument is the length of the first speed ramp in seconds. No frame is run in this test:
    // LerpPosition is the lane the car aims at and changes at once, while the car's own position
    // would only follow in later frames.
    car->Move(3);
    EXPECT_EQ(car->LerpPosition().x, 0) << "lane 2";

    // TurnLeft is the next lane number, at smaller x; there is no wrap-around.
    const std::vector<float> afterEachLeft{-4, -8, -8, -8};
    // Lane n lies at x = 8 - 4n for n from 0 to 4. From lane 2 the first two turns reach -4 and
    // -8, and the other two stay on lane 4.
    for (float x : afterEachLeft) {
        car->TurnLeft();
        EXPECT_EQ(car->LerpPosition().x, x);
    }
    const std::vector<float> afterEachRight{-4, 0, 4, 8, 8};
    for (float x : afterEachRight) {
        car->TurnRight();
        EXPECT_EQ(car->LerpPosition().x, x);
    }
}

TEST_F(Driving, StartingLaneComesFromPositionIndex) {
    build();
    // The index has to be set before Move, which picks the first target from it.
    car->PositionIndex(0);
    car->Move(3);
    EXPECT_EQ(car->LerpPosition().x, 8);
    car->TurnRight();
    EXPECT_EQ(car->LerpPosition().x, 8) << "no lane before lane 0";
    car->TurnLeft();
    EXPECT_EQ(car->LerpPosition().x, 4);
}

TEST_F(Driving, SteeringBeforeMoveDoesNothingAndMoveWithoutLanesNamesWhatIsMissing) {
    build();
    car->TurnLeft();
    car->TurnRight();
    EXPECT_EQ(car->LerpPosition(), glm::vec3(0));

    // This road has lanes 0 to 4, so 7 is out of range, and the exception must name the lane.
    car->PositionIndex(7);
    try {
        car->Move(3);
        FAIL() << "a starting lane outside the road must not be accepted";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("lane 7"), std::string::npos) << e.what();
    }
    car->GameFactory(nullptr);
    EXPECT_THROW(car->Move(3), std::logic_error);
    // A Move that throws must not leave the car half started, so it still refuses to accelerate.
    EXPECT_FALSE(car->CanAccelerate());
}

// ---- Lateral regimes and the height lock ----

struct LateralCase {
    // The name becomes part of the test's name through the generator below, so it must be unique
    // and made of letters, digits or underscores.
    const char* name;
    float carX;
    float targetX;
    double timeScale;
    float expectedX; // after one frame
    float expectedXSpeed;
};

class Lateral : public PlayerFixture, public ::testing::WithParamInterface<LateralCase> {};

TEST_P(Lateral, OneFrameTowardsTheTarget) {
    const LateralCase& c = GetParam();
    // The road gets a single lane at the target, so index 0 makes Move aim there without any turn.
    // The car is moved to its starting x only afterwards, which leaves the target as it is.
    build(carTemplate(), {c.targetX});
    car->PositionIndex(0);
    car->Move(3);
    placeCarAt(c.carX);
    engine::Time::setTimeScale(c.timeScale);
    step();
    EXPECT_NEAR(carPosition().x, c.expectedX, 1e-4f);
    EXPECT_EQ(car->XSpeed(), c.expectedXSpeed);
    EXPECT_EQ(carPosition().y, car->RegularYAxes()) << "the height is held every frame";
}

// The regime depends on the difference between the absolute values of the two x positions: up to 1
// snaps, up to 5 eases, and more than 5 sets a lateral speed of 100 with the sign of the
// direction. For 9 to 1 the difference is 8, so XSpeed is -100 and x itself stays at 9 in that
// frame. Easing scales with frame time and stands still in a pause, while the snap doesn't.
INSTANTIATE_TEST_SUITE_P(
    Regimes, Lateral,
    ::testing::Values(LateralCase{"SnapWithinOne", 2.0f, 2.8f, 1, 2.8f, 0},
                      // (5 - 2) x 0.02 x 5 = 0.3 of the way
                      LateralCase{"EaseWithinFive", 2, 5, 1, 2.3f, 0},
                      LateralCase{"EaseBetweenOurLanes", 0, -4, 1, -0.4f, 0},
                      LateralCase{"VelocityBeyondFive", 0, 10, 1, 0, 100},
                      LateralCase{"VelocityLeftBeyondFive", 9, 1, 1, 9, -100},
                      // The magnitudes are compared: mirrored lanes are 0 apart and snap.
                      LateralCase{"MirroredLanesSnap", -2, 2, 1, 2, 0},
                      LateralCase{"PausedDoesNotEase", 2, 5, 0, 2, 0},
                      LateralCase{"PausedStillSnaps", 2.0f, 2.8f, 0, 2.8f, 0}),
    [](const ::testing::TestParamInfo<LateralCase>& info) { return std::string(info.param.name); });

TEST_F(Driving, EasingClosesTheGapThenSnaps) {
    build(carTemplate(), {5});
    car->PositionIndex(0);
    car->Move(3);
    placeCarAt(2);
    float x = 2;
    // From a gap of 3, eleven frames of easing leave about 0.94 and the twelfth snaps, so 40
    // frames are a generous limit.
    for (int i = 0; i < 40 && x != 5; ++i) {
        // The factor 0.1 is the frame time of 0.02 s times 5, so x goes 2, 2.3, 2.57 and so on.
        // Both positions are positive here, so the plain distance picks the same regime as the
        // car's comparison of magnitudes.
        const float expected = std::abs(x - 5) <= 1 ? 5 : x + (5 - x) * 0.1f;
        step();
        x = carPosition().x;
        EXPECT_NEAR(x, expected, 1e-4f) << "frame " << i;
    }
    EXPECT_EQ(x, 5);
}

TEST_F(Driving, FarTargetBecomesLateralVelocityAtTheNextTick) {
    build(carTemplate(), {10});
    car->PositionIndex(0);
    car->Move(3);
    step();
    EXPECT_EQ(car->XSpeed(), 100);
    EXPECT_EQ(body().velocity.x, 0) << "the body gets it from the speed routine only";
    // XSpeed is set in the frame, but the body's velocity is written when the speed routine next
    // ticks, so the test waits for that instead of counting on the same frame.
    stepUntil([&] { return body().velocity.x != 0; }, 100);
    EXPECT_EQ(body().velocity.x, 100);
}

// ---- Speed, sound and acceleration ----

TEST_F(Driving, EngineStartHoldsTheCarThenTheLoopAndTheSpinnerTakeOver) {
    build(carTemplate(R"("EngineStartClip": "LandGame/audio/engine_start",
                         "EngineRegularSpeedClip": "LandGame/audio/engine_loop",
                         "FlayingClip": "LandGame/audio/flight_loop",
                         "DestroyClip": "LandGame/audio/destruction")"));
    auto* spinner = car->GetGameObject()->getComponentInChildren<rotateTire>(true);
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(spinner->enabled()) << "off until the engine runs";
    ASSERT_NE(car->StartingEngineAudioSource(), nullptr);
    ASSERT_NE(car->EngineAudioSource(), nullptr);
    EXPECT_TRUE(car->EngineAudioSource()->loop);
    EXPECT_FLOAT_EQ(car->EngineAudioSource()->volume, 0.5f);
    EXPECT_TRUE(car->DestroyAudioSource()->ignoreListenerPause);

    car->Move(3);
    // The length is read from the clip itself, so a longer or shorter engine sound doesn't break
    // the test.
    const double startLength = car->StartingEngineAudioSource()->clip.get()->length();
    const int startFrames = stepUntil([&] { return !car->StartingEngineAudioSource()->isPlaying(); });
    EXPECT_NEAR(startFrames * kFrame, startLength, 2 * kFrame);
    EXPECT_EQ(car->CurrentSpeed(), 0);
    // The routine notices the end of the start sound on a later frame, and only then starts the
    // loop.
    step(2);
    EXPECT_TRUE(car->EngineAudioSource()->isPlaying());

    // One second of idling, then the spinner and the ramp over 3 s.
    const int idleFrames = stepUntil([&] { return spinner->enabled(); });
    EXPECT_NEAR(idleFrames * kFrame, 1.0, 3 * kFrame);
    // The ramp takes the 3 s given to Move: 300 units per second over 150 frames is about 2 per
    // frame.
    const int rampFrames = stepUntil([&] { return car->CurrentSpeed() == car->RegularSpeed(); });
    EXPECT_NEAR(rampFrames * kFrame, 3.0, 5 * kFrame);

    // The final speed reaches the body and the pitch on a tick of the speed routine, so a few
    // frames pass before both are read.
    step(6);
    EXPECT_EQ(body().velocity, glm::vec3(0, 0, 300));
    EXPECT_NEAR(car->EngineAudioSource()->pitch, 1.8f, 1e-5f) << "0.3 + 300 / 300 x 1.5 at cruising speed";
    const float z = carPosition().z;
    step(50);
    EXPECT_NEAR(carPosition().z - z, 300, 1) << "one second at 300 units per second";
}

TEST_F(Driving, SpeedWaitsForTheEngineStart) {
    build(carTemplate(R"("EngineStartClip": "LandGame/audio/engine_start")"));
    car->Move(3);
    step(); // the rate is taken from the frame time of the call
    Counter reached;
    // The request is accepted while the engine starts but only takes effect afterwards. It also
    // replaces the ramp begun by Move, so the car ends at 100 and not at its regular speed.
    car->Accelerate(100, 0.5f, reached.action());
    while (car->StartingEngineAudioSource()->isPlaying()) {
        step();
        ASSERT_EQ(car->CurrentSpeed(), 0) << "no speed while the engine is starting";
    }
    // The acceleration lasts 0.5 s, or 25 frames, which leaves five for the routine to resume.
    step(30);
    EXPECT_EQ(reached.calls, 1);
    EXPECT_EQ(car->CurrentSpeed(), 100);
}

TEST_F(Driving, PitchFollowsTheSpeedOnTheGround) {
    build();
    driveAtRegularSpeed();
    Counter done;
    car->Accelerate(150, 1, done.action());
    stepUntil([&] { return done.calls == 1; });
    step(6);
    // 150 is half the regular speed of 300, which gives 0.3 + 0.75 = 1.05.
    EXPECT_NEAR(car->EngineAudioSource()->pitch, 0.3f + 0.5f * 1.5f, 1e-5f);
    EXPECT_EQ(body().velocity.z, 150);
}

TEST_F(Driving, AnAccelerationReplacedCallsItsCallbackAtOnce) {
    build();
    driveAtRegularSpeed();
    Counter first, second;
    // Going from 300 to 500 in 5 s adds 40 units per second each second, so after ten frames the
    // car is near 308 and the callback is still far off.
    car->Accelerate(500, 5, first.action());
    step(10);
    EXPECT_GT(car->CurrentSpeed(), 300);
    EXPECT_EQ(first.calls, 0);

    car->Accelerate(40, 2, second.action());
    EXPECT_EQ(first.calls, 1) << "the replaced acceleration's callback runs now";
    EXPECT_EQ(second.calls, 0);
    // The 2 s count from the replacing call, whatever speed the first acceleration had reached by
    // then.
    const int frames = stepUntil([&] { return second.calls > 0; });
    EXPECT_NEAR(frames * kFrame, 2.0, 3 * kFrame);
    EXPECT_EQ(car->CurrentSpeed(), 40);
    step(100);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(car->CurrentSpeed(), 40);
    EXPECT_FALSE(car->Accelerating());
}

TEST_F(Driving, AccelerateBeforeMoveIsIgnored) {
    build();
    Counter never;
    EXPECT_FALSE(car->CanAccelerate());
    car->Accelerate(500, 1, never.action());
    // 200 frames are 4 s, well past the 1 s asked for, so the request was dropped and not merely
    // postponed.
    step(200);
    EXPECT_EQ(never.calls, 0);
    EXPECT_EQ(car->CurrentSpeed(), 0);
}

TEST_F(Driving, ACallbackMayAccelerateAgain) {
    build();
    driveAtRegularSpeed();
    Counter back;
    // The finished callback has to leave the single slot before it runs. Otherwise the nested
    // Accelerate would take it for a replaced one and call it again.
    car->Accelerate(500, 1, engine::Action::lambda([&] { car->Accelerate(300, 1, back.action()); }));
    stepUntil([&] { return back.calls > 0; }, 500);
    EXPECT_EQ(back.calls, 1);
    EXPECT_EQ(car->CurrentSpeed(), 300);
}

TEST_F(Driving, StopRunsTheSpeedDownAndRefusesGifts) {
    build();
    driveAtRegularSpeed();
    Counter stopped;
    car->Stop(2, stopped.action());
    // No frame has run yet, so the refusals begin with the call to Stop and not when the car comes
    // to rest.
    EXPECT_FALSE(car->CanAccelerate());
    EXPECT_FALSE(car->CanFlay());
    EXPECT_FALSE(car->CanLand());
    const int frames = stepUntil([&] { return stopped.calls > 0; });
    EXPECT_NEAR(frames * kFrame, 2.0, 3 * kFrame);
    EXPECT_EQ(car->CurrentSpeed(), 0);
    step(6);
    EXPECT_EQ(body().velocity.z, 0);
    EXPECT_EQ(stopped.calls, 1);
}

// ---- Flight ----

TEST_F(Driving, FlightClimbsInStepsToSixtyFiveAndLandsBack) {
    build(carTemplate(R"("EngineRegularSpeedClip": "LandGame/audio/engine_loop",
                         "FlayingClip": "LandGame/audio/flight_loop")"));
    EXPECT_FALSE(car->CanFlay()) << "not before the car drives";
    car->Flay(5);
    EXPECT_FALSE(car->FlayingFlag());

    driveAtRegularSpeed();
    ASSERT_EQ(car->RegularYAxes(), 0);
    Counter flayed, landed;
    car->AddAfterFlayingAction(flayed.action());
    car->AddAfterLandingAction(landed.action());

    car->Flay(5);
    EXPECT_TRUE(car->FlayingFlag());
    EXPECT_EQ(car->EngineAudioSource()->clip.path, "LandGame/audio/flight_loop");
    EXPECT_NEAR(car->CurrentYAxess(), 0.26f, 1e-5f) << "65 / 5 / 100 x 2 per step";

    // One step per frame here (each wait of 0.01 s lasts one 0.02 s frame): 250 steps.
    std::vector<float> pitches;
    // The loop is written out because the pitch is sampled on the way, and the limit of 400 ends
    // it if the climb never reports.
    int frames = 0;
    while (flayed.calls == 0 && frames < 400) {
        step();
        ++frames;
        if (frames % 5 == 0) pitches.push_back(car->EngineAudioSource()->pitch);
    }
    EXPECT_NEAR(frames, 250, 1);
    EXPECT_GE(car->CurrentYAxess(), 65);
    EXPECT_LT(car->CurrentYAxess(), 65 + 0.26f + 1e-3f) << "passes 65 by less than a step";
    ASSERT_FALSE(pitches.empty());
    // The first sample falls on frame 5, at a height of about 1.3 to 1.6, where the pitch is near
    // 0.34.
    EXPECT_LT(pitches.front(), 0.4f);
    // The last sample may be up to four frames old. Four steps of 0.26 change the pitch by about
    // 0.027, which the tolerance covers.
    EXPECT_NEAR(pitches.back(), 2.0f, 0.03f) << "0.3 + height / 65 x 1.7";
    for (std::size_t i = 1; i < pitches.size(); ++i)
        EXPECT_GE(pitches[i], pitches[i - 1]);
    // The car's position takes over the new height one frame after the routine changes it.
    step();
    EXPECT_NEAR(carPosition().y, car->CurrentYAxess(), 1e-5f);

    car->Land(5);
    const int down = stepUntil([&] { return landed.calls > 0; }, 400);
    EXPECT_NEAR(down, 250, 2);
    EXPECT_FALSE(car->FlayingFlag());
    EXPECT_EQ(car->EngineAudioSource()->clip.path, "LandGame/audio/engine_loop");
    EXPECT_TRUE(car->EngineAudioSource()->isPlaying());
    // The descent stops at the first step that reaches zero or passes it, and the height isn't set
    // back to exactly 0.
    EXPECT_LE(car->CurrentYAxess(), 0);
    EXPECT_GT(car->CurrentYAxess(), -0.26f - 1e-3f);
    EXPECT_EQ(flayed.calls, 1);
    EXPECT_EQ(landed.calls, 1);
}

TEST_F(Driving, FlayDuringADescentReportsTheDescentFirst) {
    build();
    driveAtRegularSpeed();
    std::vector<std::string> events;
    car->AddAfterFlayingAction(engine::Action::lambda([&] { events.emplace_back("flayed"); }));
    car->AddAfterLandingAction(engine::Action::lambda([&] { events.emplace_back("landed"); }));

    car->Flay(1);
    stepUntil([&] { return !events.empty(); });
    ASSERT_EQ(events, (std::vector<std::string>{"flayed"}));
    car->Land(1);
    // One step of this faster flight is 65 / 1 / 100 x 2 = 1.3, so ten frames take the car down by
    // about 13, well inside the descent.
    step(10);
    const float midDescent = car->CurrentYAxess();
    ASSERT_GT(midDescent, 0);
    ASSERT_LT(midDescent, 65);

    // Flay stops the running descent and calls the landing action before it returns, so the event
    // is there without a step. The climb then goes on from the present height.
    car->Flay(1);
    EXPECT_EQ(events, (std::vector<std::string>{"flayed", "landed"}))
        << "the stopped descent reports at once";
    EXPECT_FALSE(car->Descending());
    step(3);
    EXPECT_GT(car->CurrentYAxess(), midDescent) << "climbing again";
    stepUntil([&] { return events.size() == 3; });
    EXPECT_EQ(events.back(), "flayed");
}

TEST_F(Driving, AnInterruptedRoutineReportsOnlyOnce) {
    build();
    driveAtRegularSpeed();
    Counter flayed, landed;
    car->AddAfterFlayingAction(flayed.action());
    car->AddAfterLandingAction(landed.action());

    car->Flay(1);
    step(5);
    // Land reports the unfinished climb through the flying action within the call itself.
    car->Land(1); // cuts the climb short
    EXPECT_EQ(flayed.calls, 1);
    stepUntil([&] { return landed.calls > 0; });
    EXPECT_EQ(landed.calls, 1);

    car->Flay(1); // nothing is running now: nothing to report
    EXPECT_EQ(flayed.calls, 1);
    EXPECT_EQ(landed.calls, 1);
    stepUntil([&] { return flayed.calls > 1; });
    // This climb had already ended and reported, so Land finds nothing to interrupt: the flying
    // count stays at 2, and the landing count waits for the descent to end.
    car->Land(1);
    EXPECT_EQ(flayed.calls, 2);
    EXPECT_EQ(landed.calls, 1);
}

} // namespace
} // namespace player_test
