// Coin groups: launching from where an enemy died, and the flight of each coin to the car.
#include "Structure/CoreLayer/Helpers/CenterPoint.h"
#include "Structure/Globals.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/MoverCoinsLauncher.h"
#include "Structure/ServiceLayer/LandGame/Environment/Objects/MoverCoin.h"

#include "EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Physics.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <vector>

namespace {

using Structure::Globals;
using Structure::CoreLayer::Helpers::CenterPoint;
using Structure::ServiceLayer::LandGame::Environment::Controllers::MoverCoinsLauncher;
using Structure::ServiceLayer::LandGame::Environment::Objects::MoverCoin;

constexpr double kFrame = 1.0 / 60.0;
// At 60 frames a second this is 5 units per frame, so a coin placed from the car's position of the
// frame before would be 5 units off, far outside the tolerances below.
constexpr float kCarSpeed = 300;

// A car driven only by its rigidbody's velocity, with a child marked as its centre point. The
// child rides along 1 unit above the car, so the tests can tell a coin that aims at the marker
// from one that aims at the car.
class CoinFlight : public testing_support::EngineFixture {
protected:
    CoinFlight() : EngineFixture(ROADBLITZ_CONTENT_DIR) {
        car_ = &engine().createObject("Car");
        car_->setTag("playerCar");
        car_->addComponent<engine::Rigidbody>().velocity = {0, 0, kCarSpeed};
        aim_ = &engine().createObject("Aim");
        aim_->transform().setParent(&car_->transform(), false);
        aim_->transform().setLocalPosition({0, 1, 0});
        aim_->addComponent<CenterPoint>();
    }

    // Uses the shipped coin group, so the flights start from the authored coin positions and
    // settings.
    MoverCoinsLauncher& cloneGroup(const glm::vec3& at) {
        engine::GameObject* group = engine().resources().load(Globals::LandGameCoinsUrl());
        EXPECT_NE(group, nullptr);
        engine::GameObject& clone = engine().instantiate(*group, at, glm::quat(1, 0, 0, 0));
        return *clone.getComponent<MoverCoinsLauncher>();
    }

    engine::GameObject* car_ = nullptr;
    engine::GameObject* aim_ = nullptr;
};

TEST_F(CoinFlight, LaunchDetachesTheCoinsAimsThemAtTheCenterPointAndRemovesTheGroup) {
    MoverCoinsLauncher& launcher = cloneGroup({4, 0, 100});
    // Taken before the launch, because the group and its launcher are gone after the next frame.
    // The coin pointers are copied out first for the same reason.
    engine::Ref<engine::GameObject> group(&launcher.gameObject());
    std::vector<MoverCoin*> coins;
    for (const auto& c : launcher.Coins())
        coins.push_back(c.get());
    ASSERT_GE(coins.size(), 8u);

    std::vector<glm::vec3> before;
    for (MoverCoin* coin : coins)
        before.push_back(coin->transform().position());
    launcher.Launch(car_);

    EXPECT_EQ(launcher.Target(), car_);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        MoverCoin* coin = coins[i];
        EXPECT_EQ(coin->gameObject().parent(), nullptr);
        EXPECT_EQ(coin->transform().position(), before[i]); // detaching keeps the world position
        EXPECT_EQ(coin->Target(), aim_);
        // The starting speed is measured to the car itself, the lead to the aim point.
        EXPECT_FLOAT_EQ(coin->MovingSpeed(), glm::distance(before[i], car_->transform().position()) / 1.0f);
        // Despite its name this is the full distance in space, not the z part alone. A coin
        // standing exactly at (4, 0, 100) would get a speed of about 100.080, measured to the car,
        // and a lead of about 100.085, measured to the point 1 unit higher.
        EXPECT_FLOAT_EQ(coin->ZDistance(), glm::distance(before[i], aim_->transform().position()));
        EXPECT_TRUE(coin->IsMoving());
    }
    // The removal takes effect within this frame, so the group can only be checked for being gone
    // after it.
    frames(1);
    EXPECT_FALSE(group.alive());
    for (MoverCoin* coin : coins)
        EXPECT_TRUE(coin->gameObject().scene() != nullptr); // the coins outlive their group
}

TEST_F(CoinFlight, EachCoinKeepsItsLeadOverTheMovingCarLosing500PerSecondUntilItIsAtTheCar) {
    MoverCoinsLauncher& launcher = cloneGroup({4, 0, 100});
    // A copy of the list, since the launcher that owns it does not survive the first frame.
    std::vector<engine::Ref<MoverCoin>> coins = launcher.Coins();
    launcher.Launch(car_);

    struct Expected {
        float lead, jump;
    };
    // A model of each coin, seeded after the launch because that is when the lead is measured,
    // then stepped beside the real coin.
    std::vector<Expected> expected;
    for (const auto& c : coins)
        expected.push_back({c->ZDistance(), c->JumpBeforeMove});

    const float ft = float(kFrame);
    bool sawZeroLead = false;
    for (int frame = 0; frame < 40; ++frame) {
        frames(1, kFrame);
        // Read after the frame, so the offsets are taken against where the car is now.
        const glm::vec3 aim = aim_->transform().position();
        for (std::size_t i = 0; i < coins.size(); ++i) {
            Expected& e = expected[i];
            // The lead is tested before it is reduced, by 500 / 60 = 8.333 a frame. From 100.085
            // it is 8.418 after 11 frames, 0.085 after 12, and is set to 0 in the 13th. The jump
            // falls the same way, by 3.333 a frame.
            e.lead = e.lead > 3 ? e.lead - 500 * ft : 0;
            e.jump = e.jump > 0 ? e.jump - 200 * ft : 0;
            const glm::vec3 p = coins[i]->transform().position();
            ASSERT_NEAR(p.z - aim.z, e.lead, 1e-3) << "coin " << i << " frame " << frame;
            ASSERT_NEAR(p.y - aim.y, e.jump, 1e-3) << "coin " << i << " frame " << frame;
            // The exact comparison works because zero is assigned, not reached by subtraction.
            if (e.lead == 0) sawZeroLead = true;
        }
    }
    EXPECT_TRUE(sawZeroLead);
    // About 100 units of lead at 500 per second: every coin sits at the car's aim point well
    // within 40 frames, its lateral gap closed by the doubling speed.
    const glm::vec3 aim = aim_->transform().position();
    // 40 frames of 5 units make 200, so the bound leaves room while still ruling out a car that
    // stood still.
    EXPECT_GT(aim.z, 150.0f); // the car really moved meanwhile
    for (const auto& coin : coins) {
        const glm::vec3 p = coin->transform().position();
        EXPECT_NEAR(p.x, aim.x, 1e-3);
        EXPECT_NEAR(p.y, aim.y, 1e-3);
        EXPECT_NEAR(p.z, aim.z, 1e-3);
    }
}

TEST_F(CoinFlight, ACoinReachesTheLeadOfZeroTheFrameAfterItsLeadFallsTo3OrLess) {
    // One coin, placed so that its lead runs 11.5 -> 3.1667 -> (still above 3) -5.1667 -> 0.
    engine::GameObject& coinObject = engine().createObject("Coin");
    // At the aim point's own height and x, so the distance is purely along z and the lead starts
    // at exactly 11.5.
    coinObject.transform().setPosition({0, 1, 11.5f});
    MoverCoin& coin = coinObject.addComponent<MoverCoin>();
    car_->getComponent<engine::Rigidbody>()->velocity = {0, 0, 0};
    coin.Target(car_);
    coin.MoveToTarget();
    ASSERT_FLOAT_EQ(coin.ZDistance(), 11.5f);

    // The second value is negative: the coin passes the aim point for one frame before it snaps
    // back. Clamping the lead at zero would break this entry. The repeated 0 shows that it then
    // stays there.
    const float leads[] = {11.5f - 500.0f / 60, 11.5f - 1000.0f / 60, 0, 0};
    for (float lead : leads) {
        frames(1, kFrame);
        EXPECT_NEAR(coinObject.transform().position().z - aim_->transform().position().z, lead, 1e-3);
    }
}

TEST_F(CoinFlight, WithoutACenterPointTheCoinFliesToTheTargetItself) {
    engine::GameObject& plain = engine().createObject("Plain Target");
    plain.transform().setPosition({-4, 0, 0});
    engine::GameObject& coinObject = engine().createObject("Coin");
    coinObject.transform().setPosition({0, 0, 30});
    MoverCoin& coin = coinObject.addComponent<MoverCoin>();
    coin.Target(&plain);
    coin.MoveToTarget();
    EXPECT_EQ(coin.Target(), &plain);
    // The distance is about 30.27, so the lead is used up in five frames (21.93, 13.60, 5.27,
    // -3.07, 0); the others give the sideways gap of 4 time to close.
    frames(30, kFrame);
    const glm::vec3 p = coinObject.transform().position();
    EXPECT_NEAR(p.x, -4, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    EXPECT_NEAR(p.z, 0, 1e-3);
}

TEST_F(CoinFlight, LaunchWithoutATargetArgumentKeepsTheCoinsInTheGroup) {
    MoverCoinsLauncher& launcher = cloneGroup({0, 0, 50});
    engine::Ref<engine::GameObject> group(&launcher.gameObject());
    // Has to come before the launch, which gets no target of its own here. This form sets the
    // coins flying as children of the group, so the group must not be removed.
    launcher.Target(car_);
    launcher.Launch();
    for (const auto& coin : launcher.Coins()) {
        EXPECT_EQ(coin->gameObject().parent(), group.get());
        EXPECT_EQ(coin->Target(), aim_);
        EXPECT_TRUE(coin->IsMoving());
    }
    frames(1);
    EXPECT_TRUE(group.alive());
}

TEST_F(CoinFlight, ACoinWhoseTargetIsGoneStaysWhereItIs) {
    engine::GameObject& coinObject = engine().createObject("Coin");
    coinObject.transform().setPosition({2, 3, 40});
    MoverCoin& coin = coinObject.addComponent<MoverCoin>();
    coin.Target(car_);
    coin.MoveToTarget();
    engine().destroy(car_); // goes at the end of the frame, after the coin's first move
    frames(1, kFrame);
    // The coin was aiming at the car's child, which goes with the car. Its resting place is read
    // only now, because it still moved in the frame that destroyed the target.
    ASSERT_EQ(coin.Target(), nullptr);
    const glm::vec3 left = coinObject.transform().position();
    frames(3, kFrame);
    EXPECT_EQ(coinObject.transform().position(), left);
}

} // namespace
