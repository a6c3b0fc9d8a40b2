// The speed gifts (arrow, fire, wings) and the fighting wings on a driving car: the speed profile
// and the flight over time, the car protected throughout and the finished callbacks once at the
// end; a car that is not driving ends the gift at once; a pause stretches every gift; ramming by
// tag; and the gift taken out early or outlasting the win line.

#include "GiftFixture.h"

#include "Structure/ServiceLayer/LandGame/GiftControllers/CarGiftBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace gifts_test {
namespace {

using Structure::ServiceLayer::LandGame::GiftControllers::CarGiftBase;

class Gifts : public GiftFixture {
protected:
    void SetUp() override {
        build();
        car->AddKilledAction(killed.action());
    }

    /// Frames until the predicate holds; returns the game time it took from `since`.
    template <class P>
    double secondsUntil(P predicate, double since, int limit = 3000) {
        stepUntil(predicate, limit);
        EXPECT_TRUE(predicate()) << "not reached within " << limit << " frames";
        return now() - since;
    }

    /// Every second of the gift's work the car is hit as hard as a barrier and a wreck would.
    void hitHard() {
        car->Destroy(true);
        car->DecreaseHealth(60);
    }

    Counter killed;
};

struct SpeedCase {
    const char* type;
    double poll;   // how often the gift looks at the car
    double endsAt; // seconds after Consume, while driving
    bool flies;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.type;
}

class SpeedProfile : public Gifts, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedProfile, UpInFiveSecondsHoldFiveDownInFiveNeverDestroyed) {
    const SpeedCase& c = GetParam();
    driveAtRegularSpeed();
    const float regular = car->RegularSpeed();
    const float top = car->SuperMaxSpeed();
    give(c.type);
    const double t0 = now();
    EXPECT_FALSE(car->CanDestroy());
    EXPECT_EQ(finished.calls, 0);

    double lastHit = t0;
    auto hitEverySecond = [&] {
        if (now() - lastHit >= 1) {
            hitHard();
            lastHit = now();
        }
    };
    const double atTop = secondsUntil(
        [&] {
            hitEverySecond();
            return car->CurrentSpeed() == top;
        },
        t0);
    EXPECT_NEAR(atTop, 5, 0.1);
    // The hold is counted from when the gift saw the top speed, within one poll.
    const double slowing = secondsUntil(
        [&] {
            hitEverySecond();
            return car->CurrentSpeed() < top;
        },
        t0);
    EXPECT_GE(slowing, atTop + 5);
    EXPECT_LE(slowing, atTop + 5 + c.poll + 0.05);
    const double atRegular = secondsUntil(
        [&] {
            hitEverySecond();
            return car->CurrentSpeed() == regular;
        },
        t0);
    EXPECT_NEAR(atRegular - slowing, 5, 0.1);
    EXPECT_FALSE(car->CanDestroy());

    const double ended = secondsUntil(
        [&] {
            hitEverySecond();
            return finished.calls > 0;
        },
        t0);
    // The wings add a landing after the slow-down, seen two polls late at most.
    EXPECT_GE(ended, c.endsAt - 0.1);
    EXPECT_LE(ended, c.endsAt + (c.flies ? 1.0 : c.poll + 0.05));
    step(3);
    EXPECT_EQ(finished.calls, 1);
    EXPECT_TRUE(car->CanDestroy());
    EXPECT_TRUE(giftGone());
    EXPECT_EQ(killed.calls, 0) << "the car was protected throughout";
    EXPECT_EQ(car->HealthValue(), 100);
    EXPECT_EQ(car->CurrentYAxess(), car->RegularYAxes());
}

INSTANTIATE_TEST_SUITE_P(Gifts, SpeedProfile,
                         ::testing::Values(SpeedCase{"CarSpeedArrowGift", 0.1, 15, false},
                                           SpeedCase{"CarSpeedFireGift", 0.1, 15, false},
                                           SpeedCase{"CarSpeedWingsGift", 0.25, 20, true}));

TEST_F(Gifts, WingsFlyFromTheTakeOffToTheEndOfTheSlowDownAndFinishOnceAfterLanding) {
    driveAtRegularSpeed();
    give("CarSpeedWingsGift");
    const double t0 = now();
    const double up = secondsUntil([&] { return carPosition().y >= PlayerCar::kFlightHeight; }, t0);
    EXPECT_NEAR(up, 5, 0.1);
    // In the air through the hold and the slow-down: no descent before the regular speed is back.
    stepUntil([&] {
        EXPECT_GE(carPosition().y, PlayerCar::kFlightHeight);
        return car->CurrentSpeed() == car->RegularSpeed() || HasFailure();
    });
    EXPECT_NEAR(now() - t0, 15, 0.2);
    EXPECT_FALSE(car->Descending());
    const double descentStarts = secondsUntil([&] { return car->Descending(); }, t0);
    // The slow-down's end is seen within a poll, and the flight routine sees that within another.
    EXPECT_LE(descentStarts, 15 + 2 * 0.25 + 0.15);
    stepUntil([&] {
        EXPECT_FALSE(car->CanDestroy()) << "protected until landed";
        EXPECT_EQ(finished.calls, 0);
        return !car->Descending() || HasFailure();
    });
    EXPECT_EQ(carPosition().y, car->RegularYAxes());
    const double ended = secondsUntil([&] { return finished.calls > 0; }, t0);
    EXPECT_GE(ended, 20);
    EXPECT_LE(ended, 21);
    step(20);
    EXPECT_EQ(finished.calls, 1);
    EXPECT_TRUE(car->CanDestroy());
    EXPECT_TRUE(giftGone());
}

TEST_F(Gifts, FightingWingsRiseFlyAndLandInFiveSecondsEachWithoutTouchingTheSpeed) {
    driveAtRegularSpeed();
    const float regular = car->RegularSpeed();
    give("CarFightingWingsGift");
    const double t0 = now();
    EXPECT_FALSE(car->CanDestroy());
    const double up = secondsUntil([&] { return carPosition().y >= PlayerCar::kFlightHeight; }, t0);
    EXPECT_NEAR(up, 5, 0.1);
    const double descent = secondsUntil([&] { return car->Descending(); }, t0);
    EXPECT_NEAR(descent, 10, 0.3);
    stepUntil([&] {
        EXPECT_EQ(car->CurrentSpeed(), regular);
        if (finished.calls > 0 || HasFailure()) return true;
        hitHard();
        return false;
    });
    EXPECT_NEAR(now() - t0, 15, 0.6);
    EXPECT_EQ(carPosition().y, car->RegularYAxes());
    step(3);
    EXPECT_EQ(finished.calls, 1);
    EXPECT_TRUE(car->CanDestroy());
    EXPECT_EQ(killed.calls, 0);
    EXPECT_TRUE(giftGone());
}

// ---- A car that is not driving, and a pause ----

class EveryRammingGift : public Gifts, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryRammingGift, ACarThatIsNotDrivingEndsItWithinConsume) {
    give(GetParam()); // the car has not started: no acceleration, no flight
    EXPECT_EQ(finished.calls, 1);
    EXPECT_TRUE(car->CanDestroy());
    EXPECT_TRUE(giftGone());
    EXPECT_FALSE(car->Accelerating());
    EXPECT_FALSE(car->Climbing());
    step(3);
    EXPECT_EQ(finished.calls, 1);
}

TEST_P(EveryRammingGift, APauseStretchesItsTime) {
    driveAtRegularSpeed();
    give(GetParam());
    const double t0 = now();
    // Paused in the middle: at top speed, or in the air, with no acceleration or climb running.
    stepSeconds(7);
    const float speed = car->CurrentSpeed();
    const float height = car->CurrentYAxess();
    engine::Time::setTimeScale(0);
    frames(1500, kFrame); // 30 s of real time
    EXPECT_NEAR(now() - t0, 7.0, 1e-9) << "game time stands still";
    EXPECT_EQ(car->CurrentSpeed(), speed);
    EXPECT_EQ(car->CurrentYAxess(), height);
    EXPECT_EQ(finished.calls, 0);
    EXPECT_FALSE(car->CanDestroy());
    engine::Time::setTimeScale(1);
    stepUntil([&] { return finished.calls > 0; });
    const double expected = std::string(GetParam()) == "CarSpeedWingsGift" ? 20 : 15;
    EXPECT_GE(now() - t0, expected - 0.1);
    EXPECT_LE(now() - t0, expected + 1);
    EXPECT_TRUE(car->CanDestroy());
}

TEST_P(EveryRammingGift, RammingDestroysByTagAndLeavesOtherTagsAlone) {
    driveAtRegularSpeed();
    give(GetParam());
    step();
    auto& barrier = ahead("barrier");
    auto& enemy = ahead("enemyCar", 0.4f);
    auto& fighter = ahead("fightingEnemy", 0.8f);
    engine::Ref<engine::GameObject> projectile(&ahead("enemyProjectile", 1.2f));
    engine::Ref<engine::GameObject> ours(&ahead("smallProjectile", 1.6f));
    engine::Ref<engine::GameObject> plain(&ahead("Untagged", 2.0f));
    step(2);
    EXPECT_EQ(barrier.getComponent<RecordingBarrier>()->exploded, 1);
    EXPECT_GE(enemy.getComponent<RecordingEnemyCar>()->exploded, 1);
    EXPECT_GE(fighter.getComponent<RecordingFightingEnemy>()->exploded, 1);
    EXPECT_FALSE(projectile) << "an enemy projectile vanishes";
    EXPECT_TRUE(ours);
    EXPECT_TRUE(plain);
    EXPECT_EQ(killed.calls, 0);
    EXPECT_EQ(car->HealthValue(), 100);

    // Each object counts once, however many contacts it makes.
    const auto* progress = dynamic_cast<const Objects::IGiftProgress*>(gift);
    ASSERT_NE(progress, nullptr);
    const std::map<std::string, int> expected{
        {"barrier", 1}, {"enemyCar", 1}, {"fightingEnemy", 1}, {"enemyProjectile", 1}};
    EXPECT_EQ(progress->DestroyedByTag(), expected);
}

INSTANTIATE_TEST_SUITE_P(Gifts, EveryRammingGift,
                         ::testing::Values("CarSpeedArrowGift", "CarSpeedFireGift", "CarSpeedWingsGift",
                                           "CarFightingWingsGift"));

// ---- The gift taken out early, the win line, the started callbacks ----

TEST_F(Gifts, AWingsGiftTakenOutInTheAirFinishesOnceAndBringsTheCarDown) {
    driveAtRegularSpeed();
    give("CarSpeedWingsGift");
    stepSeconds(7);
    ASSERT_GE(carPosition().y, PlayerCar::kFlightHeight);
    gift->Destroy(true);
    step();
    EXPECT_TRUE(giftGone());
    EXPECT_EQ(finished.calls, 1);
    EXPECT_TRUE(car->CanDestroy()) << "protection is not left on for ever";
    stepUntil([&] { return !car->Descending(); });
    EXPECT_EQ(carPosition().y, car->RegularYAxes());
    stepSeconds(20);
    EXPECT_EQ(finished.calls, 1);
    // The acceleration it asked for still ends; the car drives on at whatever it reached.
    EXPECT_GT(car->CurrentSpeed(), 0);
}

TEST_F(Gifts, TheWinLineDuringAGiftKeepsTheCarIndestructibleAfterIt) {
    driveAtRegularSpeed();
    give("CarSpeedFireGift");
    stepSeconds(4);
    car->PlayerISWon();
    stepUntil([&] { return finished.calls > 0; });
    step();
    EXPECT_FALSE(car->CanDestroy());
}

TEST_F(Gifts, OnlyTheArrowGiftRunsItsStartedCallbacksAndOnlyWhenItEnds) {
    for (const char* type :
         {"CarSpeedArrowGift", "CarSpeedFireGift", "CarSpeedWingsGift", "CarFightingWingsGift"}) {
        SCOPED_TRACE(type);
        Counter started;
        giftTemplates.push_back(engine::loadTemplateText(giftTemplate(type), "gift", engine().resources()));
        engine::GameObject& clone =
            engine().instantiate(*giftTemplates.back(), &car->GetGameObject()->transform());
        auto* g = clone.getComponent<Objects::ICarGift>();
        g->AddConsumingStartedAction(started.action());
        EXPECT_EQ(started.calls, 0);
        g->Consume(); // not driving: ends at once
        EXPECT_EQ(started.calls, std::string(type) == "CarSpeedArrowGift" ? 1 : 0);
        step();
    }
}

} // namespace
} // namespace gifts_test
