// From the level's menu into the shop and back: the second car bought with enough coins and saved,
// and the next run drives it with its gun.
#include "LevelSceneFixture.h"

#include "Structure/CoreLayer/Models/GunModel.h"
#include "Structure/CoreLayer/Models/PlayerModel.h"

#include <gtest/gtest.h>

namespace {

class ShopRun : public controller_test::LevelSceneFixture {};

TEST_F(ShopRun, TheSecondCarBoughtAndSavedInTheShopDrivesTheNextRun) {
    Start(1, 3000);
    Tap("MenuBtn");
    Tap("ShopBtn");
    Frames(2);
    ASSERT_EQ(engine_->activeScene().name(), "shopping");
    EXPECT_EQ(engine::Time::timeScale(), 1);

    Tap("RightBtn"); // car 2, 2500 coins, with its own gun 3 (owned from the start)
    Tap("BuyBtn");
    EXPECT_EQ(toast_->messages.back(), "Successfully Done");
    EXPECT_EQ(Coins(), 500);
    Tap("SaveBtn");
    EXPECT_EQ(toast_->messages.back(), "saved successfully 3");
    Tap("BackBtn");
    Frames(2);
    ASSERT_EQ(engine_->activeScene().name(), "level_1");

    controller_test::LandGameController& game = Controller();
    ASSERT_TRUE(game.LoadError().empty()) << game.LoadError();
    engine::GameObject* car = game.Player()->GetGameObject();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->getComponent<Structure::CoreLayer::Models::PlayerModel>(), nullptr);
    EXPECT_EQ(car->getComponent<Structure::CoreLayer::Models::PlayerModel>()->Id, 2);
    auto* gun = car->getComponentInChildren<Structure::CoreLayer::Models::GunModel>();
    ASSERT_NE(gun, nullptr) << "the car carries its gun";
    EXPECT_EQ(gun->Id, 3);
    EXPECT_EQ(Coins(), 500) << "the coins spent in the shop stay spent";

    Tap("StartBtn");
    const float startZ = car->transform().position().z;
    Frames(300); // the car sets off a moment after the start
    EXPECT_GT(car->transform().position().z, startZ + 50) << "the second car drives the run";
    EXPECT_EQ(Stored("gameType", "mainPlayerid"), 2);
    EXPECT_EQ(engine_->hookErrors(), 0) << engine_->lastHookError();
}

} // namespace
