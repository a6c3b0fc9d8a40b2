// The shop over the shipped cars: what the opening shows, buying, saving, leaving, stepping through
// the cars and guns, the showroom copies on the stand, and a car or gun without a template.
//
// Shipped cars (first start): car 1 bought, guns 1 (bought, chosen) and 2 (400); car 2 at 2500, guns
// 2, 3 (bought, its main gun) and 4 (1200); car 3 at 6000, guns 5 (bought), 6 and 7.
#include "ShopFixture.h"

#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"

#include "Structure/TopLayer/Controllers/GuiControllers/Shopping/GuiPlayerSelectController.h"

#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Widgets.h"

#include <gmock/gmock.h>

namespace shop_test {
namespace {

using testing::ElementsAre;

// The first start chooses car 1 with gun 1, so that pair must be on the stand without a tap. Both
// the scene objects and the texts on the screen are checked, since either could be right while the
// other is stale.
TEST_F(ShopFixture, OpeningShowsTheChosenCarWithItsChosenGunOnTheStand) {
    Open(150);
    // The fixture's constructor sets the scale to 0, so reading 1 here shows that opening the shop
    // started time again.
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the shop runs whatever the level left";
    EXPECT_EQ(ShownCarId(), 1);
    EXPECT_EQ(ShownGunId(), 1);
    // The car hangs under the centre point and the gun under the car, so turning the centre point
    // carries both along.
    EXPECT_EQ(Shop().ShowedPlayer()->transform().parent(), &Shop().centerPoint->transform());
    EXPECT_EQ(Shop().ShowedGun()->transform().parent(), &Shop().ShowedPlayer()->transform());
    EXPECT_EQ(Model().CoinsText->text, "150");
    EXPECT_EQ(Model().CarNameText->text, "Falcon");
    EXPECT_EQ(Model().CarCountText->text, "1 / 3");
    EXPECT_EQ(Model().GunNameText->text, "Pea Shooter");
    EXPECT_TRUE(Visible(Model().ChosenBadge));
    EXPECT_FALSE(Visible(Model().LeftBtn)) << "no car before the first";
    EXPECT_TRUE(Visible(Model().RightBtn));
    EXPECT_EQ(Shop().Players().size(), 3U);
}

TEST_F(ShopFixture, TheShownCarStandsStillAndSilentAndTurnsOnItsStand) {
    Open();
    engine::GameObject& car = *Shop().ShowedPlayer();
    // Nothing of what the car and its gun do on the road came along (driving, body, triggers,
    // sounds, health bar, exhaust, tyre spinner, turret and shooter): only their looks and models.
    ASSERT_NE(Shop().ShowedGun(), nullptr);
    // Mesh renderers are left out because their number depends on the model. What remains must be
    // exactly one PlayerModel and one GunModel, so an extra component or a second copy of either
    // fails the match.
    std::vector<std::string> kinds;
    for (engine::Component* c : car.getComponentsInChildren<engine::Component>(true))
        if (c->typeName() != "MeshRenderer") kinds.push_back(c->typeName());
    EXPECT_THAT(kinds, testing::UnorderedElementsAre("PlayerModel", "GunModel"));
    EXPECT_EQ(car.getComponentInChildren<Structure::CoreLayer::Interfaces::Objects::IPlayer>(true), nullptr);
    EXPECT_NE(car.getComponentInChildren<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(Shop().ShowedGun()->getComponentInChildren<engine::MeshRenderer>(), nullptr) << "the gun shows";

    // The position is local to the stand, so the stand's turning does not change it and a
    // difference would mean that the car itself moved.
    const glm::vec3 standsAt = car.transform().localPosition();
    const float turnedFrom = Shop().centerPoint->transform().localEulerAngles().y;
    // 120 frames of 1/60 second give the stand and the car two seconds in which to move.
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_EQ(car.transform().localPosition(), standsAt) << "the car does not drive off its stand";
    EXPECT_NE(Shop().centerPoint->transform().localEulerAngles().y, turnedFrom) << "the stand turns";
    EXPECT_EQ(engine_->hookErrors(), 0) << engine_->lastHookError();
}

// Buying, at round prices: gun 2 costs 300 and car 2 1000 here.
struct BuyCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold letters,
    // digits or underscores.
    const char* name;
    int coins;
    int rightSteps; // from the chosen car 1
    // Counted from 1 as on the screen: on car 1, button 2 is gun 2; on car 2, button 1 is gun 2.
    int gunButton;  // 0: the car's own gun
    // The exact text expected. "Successfully Done" also switches on the further checks for a
    // completed purchase.
    const char* toast;
    int coinsAfter;
    const char* carBoughtAfter; // player.isBought of the shown car
    const char* gunBoughtAfter; // gun.isBought of the shown gun
};

// Each case runs as a test of its own with a newly built fixture, so coins and purchases do not
// carry over from one case to the next.
class Buying : public ShopFixture, public testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, SpendsTheCoinsAndMarksTheCarAndGunBoughtOrChangesNothing) {
    const BuyCase& c = GetParam();
    // The prices are written before the shop opens, so that it loads these and not the shipped
    // ones.
    Exec("update gun set price = 300 where id = 2; update player set price = 1000 where id = 2");
    Open(c.coins);
    for (int i = 0; i < c.rightSteps; ++i)
        Tap(Model().RightBtn);
    // With 0 no gun button is pressed and the gun the car carries stays selected, which for car 2
    // is gun 3, already bought.
    if (c.gunButton > 0) Tap(Model().GunButtons()[std::size_t(c.gunButton - 1)]);
    // The ids are noted before the purchase, so the queries below ask about the pair that was on
    // the stand when Buy was pressed.
    const int car = ShownCarId();
    const int gun = ShownGunId();
    Tap(Model().BuyBtn);

    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(StoredValue("select isBought from player where id = " + std::to_string(car)), c.carBoughtAfter);
    EXPECT_EQ(StoredValue("select isBought from gun where id = " + std::to_string(gun)), c.gunBoughtAfter);
    if (std::string(c.toast) == "Successfully Done") {
        // The purchase reaches the file with its exact coin count, whatever the lazy steps say.
        EXPECT_EQ(StoredValue("select coinsCounter from settings where id = 1"),
                  std::to_string(c.coinsAfter));
        // The shop's loaded car and gun must agree with the file as well: a list still saying
        // unbought would make a later save refuse a pair that has been paid for.
        EXPECT_TRUE(Shop().SelectedPlayer()->IsBought);
        for (const auto& g : Shop().SelectedPlayer()->GunsList)
            if (g->Id == gun) {
                EXPECT_TRUE(g->IsBought) << "gun " << gun << " in the car's list";
            }
    }
}

// A purchase costs what is not yet owned of the pair. Gun 2 alone leaves 400 - 300 = 100; car 2
// with its owned gun 3 leaves 1200 - 1000 = 200; car 2 with gun 2 leaves 1350 - 1300 = 50. With
// 999 coins the car is one coin out of reach, and neither the coins nor the bought marks change.
INSTANTIATE_TEST_SUITE_P(
    Shop, Buying,
    testing::Values(BuyCase{"NotEnoughCoinsForTheGun", 250, 0, 2, "No Enogh Coins", 250, "1", "0"},
                    BuyCase{"TheGunWithCoinsToSpare", 400, 0, 2, "Successfully Done", 100, "1", "1"},
                    BuyCase{"ACarWhoseGunIsBoughtCostsTheCarOnly", 1200, 1, 0, "Successfully Done", 200, "1",
                            "1"},
                    BuyCase{"NotEnoughCoinsForTheCar", 999, 1, 0, "No Enogh Coins", 999, "0", "1"},
                    BuyCase{"TheCarAndAGunTogether", 1350, 1, 1, "Successfully Done", 50, "1", "1"}),
    [](const testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

TEST_F(ShopFixture, SavingABoughtPairMakesItTheChosenOne) {
    // Gun 3 is bought from the first start, so marking car 2 is enough to make the pair savable
    // without a purchase.
    Exec("update player set isBought = 1 where id = 2");
    Open();
    Tap(Model().RightBtn); // car 2, with its gun 3
    Tap(Model().SaveBtn);
    // The number in the toast is the id of the saved gun, not of the car: car 2 was saved here
    // with gun 3.
    EXPECT_EQ(LastToast(), "saved successfully 3");
    // A save touches two places: the game type names the chosen car, and that car's own row names
    // its gun.
    EXPECT_EQ(StoredValue("select mainPlayerid from gameType where id = 1"), "2");
    EXPECT_EQ(StoredValue("select mainGunId from player where id = 2"), "3");

    // Another gun of the same car: bought first, then saved.
    Tap(Model().GunButtons()[0]); // gun 2
    // Gun 2 is not bought yet, so the save button is hidden and the last toast is still the one
    // from the first save.
    Tap(Model().SaveBtn);
    EXPECT_EQ(LastToast(), "saved successfully 3") << "a hidden save button does nothing";
    // Loading the scene again starts from the saved car 2, and 400 coins are exactly the shipped
    // price of gun 2.
    Open(400);
    Tap(Model().GunButtons()[0]); // car 2 is now the chosen one: its gun 2
    Tap(Model().BuyBtn);
    Tap(Model().SaveBtn);
    EXPECT_EQ(LastToast(), "saved successfully 2");
    EXPECT_EQ(StoredValue("select mainGunId from player where id = 2"), "2");
    EXPECT_EQ(StoredValue("select mainGunId from player where id = 1"), "1") << "the other car keeps its gun";
}

TEST_F(ShopFixture, SavingAnUnboughtCarOrGunChangesNothing) {
    Open(5000);
    // Taken after opening, so that whatever opening wrote, the coins included, is on both sides of
    // the comparison. 5000 coins would pay for car 2 or gun 2, so the refusals below are about
    // ownership and not about money.
    const auto before = Dump();
    Tap(Model().RightBtn);     // car 2, not bought
    // Calling the handler directly gets past the hidden button, which a tap could not press, and
    // reaches the handler's own ownership check.
    Screen().SaveBtnClicked(); // the button is hidden; its list still says no
    EXPECT_EQ(LastToast(), "you must buy them first");
    Tap(Model().LeftBtn);
    Tap(Model().GunButtons()[1]); // car 1's gun 2, not bought
    Screen().SaveBtnClicked();
    EXPECT_EQ(LastToast(), "you must buy them first");
    EXPECT_EQ(Dump(), before);
}

TEST_F(ShopFixture, LeavingWithoutSavingKeepsTheChosenPairAndThePurchases) {
    Open(400);
    Tap(Model().GunButtons()[1]); // car 1's gun 2
    Tap(Model().BuyBtn);
    // Moving on to car 2 makes the car on show differ from the chosen one, so a Back button that
    // saved the selection would be noticed below.
    Tap(Model().RightBtn);
    Tap(Model().BackBtn);
    // The change of scene is looked at after one more frame, which lets the request made by the
    // Back button take effect.
    Frame();
    EXPECT_EQ(engine_->activeScene().name(), "level_1");
    EXPECT_EQ(StoredValue("select mainPlayerid from gameType where id = 1"), "1");
    EXPECT_EQ(StoredValue("select mainGunId from player where id = 1"), "1");
    // Buying and choosing are separate: gun 2 is stored as bought, while car 1 still names gun 1
    // as its main gun.
    EXPECT_EQ(StoredValue("select isBought from gun where id = 2"), "1");
}

TEST_F(ShopFixture, LeftAndRightStepThroughTheCarsInIdOrderWithoutWrapping) {
    // Starting from the middle car leaves a neighbour on both sides, so the steps can be tried in
    // both directions.
    Exec("update player set isBought = 1 where id = 2; update gameType set mainPlayerid = 2 where id = 1");
    Open();
    EXPECT_EQ(ShownCarId(), 2);
    Tap(Model().LeftBtn);
    EXPECT_EQ(ShownCarId(), 1) << "left from the chosen car goes to the car before it";
    EXPECT_EQ(ShownGunId(), 1) << "showing a car mounts the gun it carries";
    // The left button is hidden at the first car, so the handler is called directly to test its
    // own limit. The cast to a reference throws if the controller is of another type, which fails
    // the test at once.
    dynamic_cast<Structure::TopLayer::Controllers::GuiControllers::Shopping::GuiPlayerSelectController&>(
        *Screen().GuiPlayerSelectController)
        .LeftBtnClicked();
    EXPECT_EQ(ShownCarId(), 1) << "no wrapping at the first car";
    Tap(Model().RightBtn);
    Tap(Model().RightBtn);
    EXPECT_EQ(ShownCarId(), 3);
    EXPECT_FALSE(Visible(Model().RightBtn));
    dynamic_cast<Structure::TopLayer::Controllers::GuiControllers::Shopping::GuiPlayerSelectController&>(
        *Screen().GuiPlayerSelectController)
        .RightBtnClicked();
    EXPECT_EQ(ShownCarId(), 3) << "no wrapping at the last car";
    // A frame runs before the children are counted, giving the cars replaced by the earlier steps
    // time to leave the stand.
    Frame();
    EXPECT_EQ(Shop().centerPoint->transform().childCount(), 1U) << "one car on the stand at a time";
}

TEST_F(ShopFixture, GunButtonsOfferTheShownCarsGunsInListOrder) {
    Open();
    Tap(Model().RightBtn); // car 2: guns 2, 3, 4
    std::vector<bool> shown;
    for (engine::Button* b : Model().GunButtons())
        shown.push_back(b->gameObject().activeInHierarchy());
    EXPECT_THAT(shown, ElementsAre(true, true, true, false, false)) << "buttons past the list are hidden";
    Tap(Model().GunButtons()[2]);
    EXPECT_EQ(Shop().SelectedGun()->Id, 4);
    EXPECT_EQ(ShownGunId(), 4) << "gun button 3 mounts the third gun";
    EXPECT_EQ(Model().GunNameText->text, "Scorcher");
    // An unbought gun shows its price. Gun 3 is bought and is car 2's main gun, yet it reads OWNED
    // here, while car 1 is still the chosen car; IN USE is expected below for gun 1, of the chosen
    // pair.
    EXPECT_EQ(Model().GunButtons()[2]->gameObject().find("State")->getComponent<engine::Text>()->text,
              "1200");
    EXPECT_EQ(Model().GunButtons()[1]->gameObject().find("State")->getComponent<engine::Text>()->text,
              "OWNED");
    Tap(Model().LeftBtn);
    EXPECT_EQ(Model().GunButtons()[0]->gameObject().find("State")->getComponent<engine::Text>()->text,
              "IN USE");
}

TEST_F(ShopFixture, ACarOrGunWithoutATemplateLeavesTheStandEmptyAndTheShopWorking) {
    // Car 9 and gun 99 are in the saved game but nowhere in the content.
    Exec("insert into gun values (99, 'Ghost Gun', 10, 'coins', 0, '');"
         "insert into player values (9, 'Ghost Car', 10, 'coins', 1, 1, 1, '');"
         "insert into player_has_gun values (9, 1); insert into player_has_gun values (1, 99);");
    Open(100);
    // The new link puts gun 99 after guns 1 and 2 in car 1's list, hence the third button.
    Tap(Model().GunButtons()[2]); // car 1's gun 99
    EXPECT_EQ(Shop().SelectedGun()->Id, 99);
    EXPECT_EQ(Shop().ShowedGun(), nullptr);
    EXPECT_EQ(ShownCarId(), 1) << "the car stays, without a gun";
    // Buying goes by the selected gun and not by what is mounted, so it works with no gun on the
    // stand.
    Tap(Model().BuyBtn);
    EXPECT_EQ(LastToast(), "Successfully Done");
    EXPECT_EQ(StoredValue("select isBought from gun where id = 99"), "1");
    // Three steps lead from car 1 over 2 and 3 to car 9, the last in id order.
    for (int i = 0; i < 3; ++i)
        Tap(Model().RightBtn);
    EXPECT_EQ(Shop().SelectedPlayer()->Id, 9);
    EXPECT_EQ(Shop().ShowedPlayer(), nullptr) << "no car template with id 9";
    EXPECT_EQ(Shop().ShowedGun(), nullptr);
    EXPECT_EQ(Shop().SelectedGun()->Id, 1);
    // Car 9 and its gun 1 are both bought, so the pair can be saved although the stand is empty.
    Tap(Model().SaveBtn);
    EXPECT_EQ(LastToast(), "saved successfully 1");
    // Stepping back to a car that has a template must fill the stand again after the empty one.
    Tap(Model().LeftBtn);
    EXPECT_EQ(ShownCarId(), 3);
    Frame();
    EXPECT_EQ(engine_->hookErrors(), 0) << engine_->lastHookError();
}

} // namespace
} // namespace shop_test

namespace shop_test {
namespace {

TEST_F(ShopFixture, ASavedGameWithoutItsGameTypeLeavesTheShopEmptyWithItsWayBack) {
    // The game type row names the chosen car, so without it the shop has nothing to select when it
    // opens.
    Exec("delete from gameType");
    Open(100);
    EXPECT_EQ(Shop().ShowedPlayer(), nullptr);
    EXPECT_FALSE(Visible(Model().BuyBtn));
    EXPECT_FALSE(Visible(Model().SaveBtn));
    // Both buttons are hidden, so the handlers are called directly; they must cope with no
    // selected car or gun.
    Screen().BuyBtnClicked(); // nothing selected: nothing bought, nothing said
    Screen().SaveBtnClicked();
    // Saving with nothing selected gets the same refusal as saving an unbought pair.
    EXPECT_EQ(LastToast(), "you must buy them first");
    EXPECT_EQ(Coins(), 100);
    Tap(Model().BackBtn);
    Frame();
    EXPECT_EQ(engine_->activeScene().name(), "level_1");
    EXPECT_EQ(engine_->hookErrors(), 0) << engine_->lastHookError();
}

} // namespace
} // namespace shop_test
