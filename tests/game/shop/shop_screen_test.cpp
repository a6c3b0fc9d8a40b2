// The shop screen's panels and buttons for what the selected car and gun still cost, after a buy
// and after a save; and the gun price taking the car price's place when the car is owned.
#include "ShopFixture.h"

#include <gmock/gmock.h>

#include <sstream>

namespace shop_test {
namespace {

struct PanelsCase {
    const char* name;
    const char* sql; // run before the shop opens
    int coins;
    const char* taps; // R, L, G1..G5, B (buy), S (save), separated by spaces
    // Visible after the taps: car price, gun price, total, buy, save.
    bool carPrice, gunPrice, total, buy, save;
    const char *carPriceText, *gunPriceText, *totalText; // checked where the panel shows
    bool gunPriceInCarPricePlace;
};

class Panels : public ShopFixture, public testing::WithParamInterface<PanelsCase> {
protected:
    void Run(const std::string& taps) {
        std::istringstream in(taps);
        for (std::string t; in >> t;) {
            if (t == "R") Tap(Model().RightBtn);
            if (t == "L") Tap(Model().LeftBtn);
            if (t == "B") Tap(Model().BuyBtn);
            if (t == "S") Tap(Model().SaveBtn);
            if (t.size() == 2 && t[0] == 'G') Tap(Model().GunButtons()[std::size_t(t[1] - '1')]);
        }
    }
};

TEST_P(Panels, ShowWhatIsLeftToPay) {
    const PanelsCase& c = GetParam();
    if (*c.sql) Exec(c.sql);
    Open(c.coins);
    const float authoredGunPriceY = Model().GunPricePanel->getComponent<engine::Widget>()->offset.y;
    Run(c.taps);
    GuiModel& m = Model();
    EXPECT_EQ(Visible(m.CarPricePanel), c.carPrice);
    EXPECT_EQ(Visible(m.GunPricePanel), c.gunPrice);
    EXPECT_EQ(Visible(m.TotalPricePane), c.total);
    EXPECT_EQ(Visible(m.BuyBtn), c.buy);
    EXPECT_EQ(Visible(m.SaveBtn), c.save);
    if (c.carPrice) {
        EXPECT_EQ(m.CarPrice->text, c.carPriceText);
    }
    if (c.gunPrice) {
        EXPECT_EQ(m.GunPrice->text, c.gunPriceText);
    }
    if (c.total) {
        EXPECT_EQ(m.TotalPrice->text, c.totalText);
    }
    const float gunY = m.GunPricePanel->getComponent<engine::Widget>()->offset.y;
    const float carY = m.CarPricePanel->getComponent<engine::Widget>()->offset.y;
    EXPECT_EQ(gunY, c.gunPriceInCarPricePlace ? carY : authoredGunPriceY);
    EXPECT_EQ(Screen().GunPriceYPosition(), authoredGunPriceY);
}

INSTANTIATE_TEST_SUITE_P(
    Shop, Panels,
    testing::Values(
        PanelsCase{"CarUnboughtGunBought", "update player set price = 1000 where id = 2", 0, "R", true, false,
                   true, true, false, "1000", "", "1000", false},
        PanelsCase{"CarBoughtGunUnbought", "update gun set price = 300 where id = 2", 0, "G2", false, true,
                   true, true, false, "", "300", "300", true},
        PanelsCase{"BothBought", "", 0, "", false, false, false, false, true, "", "", "", false},
        PanelsCase{"AfterABuy", "", 400, "G2 B", false, false, false, false, true, "", "", "", true},
        PanelsCase{"AfterASave", "", 0, "S", false, false, false, false, false, "", "", "", false},
        PanelsCase{"BothUnbought", "", 0, "R G3", true, true, true, true, false, "2500", "1200", "3700",
                   false},
        PanelsCase{"AGunBoughtForOneCarIsBoughtForTheNext", "", 400, "G2 B R G1", true, false, true, true,
                   false, "2500", "", "2500", false}),
    [](const testing::TestParamInfo<PanelsCase>& info) { return std::string(info.param.name); });

TEST_F(ShopFixture, TheScreenKeepsUpTheBalanceAndTheChosenPair) {
    Exec("update player set isBought = 1 where id = 2");
    Open(400);
    Tap(Model().GunButtons()[1]); // car 1's gun 2
    Tap(Model().BuyBtn);
    EXPECT_EQ(Model().CoinsText->text, "0");
    Tap(Model().RightBtn);
    EXPECT_FALSE(Visible(Model().ChosenBadge)) << "car 2 is not the chosen car yet";
    Tap(Model().GunButtons()[0]); // gun 2, bought a moment ago for car 1
    Tap(Model().SaveBtn);
    EXPECT_TRUE(Visible(Model().ChosenBadge));
    EXPECT_EQ(Screen().ChosenPlayerId(), 2);
    EXPECT_EQ(Screen().ChosenGunId(), 2);
    Tap(Model().LeftBtn);
    EXPECT_FALSE(Visible(Model().ChosenBadge));
    Tap(Model().RightBtn);
    EXPECT_EQ(Shop().SelectedGun()->Id, 2) << "the saved car comes back with its saved gun";
    EXPECT_EQ(ShownGunId(), 2);
}

} // namespace
} // namespace shop_test

namespace shop_test {
namespace {

/// Presses and releases a key as the desktop window passes it on.
void Key(engine::Engine& e, const std::string& key) {
    e.ui().keyDown(key);
    e.ui().keyUp(key);
}

TEST_F(ShopFixture, TheKeyboardPlaysTheWholeShop) {
    Open(3000);
    Key(*engine_, "Right");
    EXPECT_EQ(ShownCarId(), 2);
    Key(*engine_, "3");
    EXPECT_EQ(ShownGunId(), 4);
    Key(*engine_, "2");
    EXPECT_EQ(ShownGunId(), 3);
    Key(*engine_, "Enter"); // buy car 2 with its own gun
    EXPECT_EQ(LastToast(), "Successfully Done");
    Key(*engine_, "Enter"); // now save
    EXPECT_EQ(LastToast(), "saved successfully 3");
    Key(*engine_, "Left");
    EXPECT_EQ(ShownCarId(), 1);
    Key(*engine_, "Escape");
    Frame();
    EXPECT_EQ(engine_->activeScene().name(), "level_1");
}

TEST_F(ShopFixture, EveryButtonIsBigEnoughForAFingerOnASmallPhone) {
    engine_->ui().setScreenSize(540, 960);
    Exec("update gameType set mainPlayerid = 2 where id = 1"); // a middle car: both arrows, buy
    Open();
    const auto buttons = engine_->ui().visibleButtons();
    EXPECT_GE(buttons.size(), 7U) << "back, both arrows, three guns and buy";
    for (engine::Button* b : buttons) {
        const engine::Rect r = engine_->ui().screenRect(*b);
        // About 7 mm on a phone of this size.
        EXPECT_GE(r.w, 60) << b->gameObject().path();
        EXPECT_GE(r.h, 60) << b->gameObject().path();
        EXPECT_EQ(engine_->ui().buttonAt(r.center()), b) << b->gameObject().path() << " is covered";
        for (const auto& binding : b->clickHandlers)
            EXPECT_NE(b->bindingTarget(binding), nullptr)
                << b->gameObject().path() << " -> " << binding.handler;
    }
}

// Beside its prices the screen says what is missing, which of the shown pair is owned, and after a
// purchase that SAVE puts the bought car on the road.
TEST_F(ShopFixture, TheScreenSaysWhatIsMissingWhatIsOwnedAndWhatToPressNext) {
    Open(1650);
    const auto note = [](const engine::Ref<engine::Button>& b, const char* child) {
        return b->gameObject().find(child)->getComponent<engine::Text>()->text;
    };
    const auto owned = [this] {
        return Screen().gameObject().find(ShopScreen::kOwnedChild)->getComponent<engine::Text>()->text;
    };
    EXPECT_EQ(owned(), "") << "car 1 with its gun: both owned";
    Tap(Model().RightBtn); // car 2 (2500) with its stock gun
    EXPECT_EQ(owned(), "gun owned, car not owned");
    EXPECT_EQ(note(Model().BuyBtn, ShopScreen::kBuyNoteChild), "need 850 more");
    Tap(Model().BuyBtn);
    EXPECT_EQ(LastToast(), "No Enogh Coins") << "the toast stays as it was";
    SetCoins(2500);
    Tap(Model().LeftBtn);
    Tap(Model().RightBtn);
    EXPECT_EQ(note(Model().BuyBtn, ShopScreen::kBuyNoteChild), "");
    Tap(Model().BuyBtn);
    ASSERT_TRUE(Visible(Model().SaveBtn));
    EXPECT_EQ(note(Model().SaveBtn, ShopScreen::kSaveNoteChild), "press SAVE to drive it");
    EXPECT_EQ(owned(), "");
    Tap(Model().SaveBtn);
    EXPECT_EQ(note(Model().SaveBtn, ShopScreen::kSaveNoteChild), "");
}

// At both phone sizes BUY keeps a finger's width (96 reference px) off the banner strip, and the
// focus walks back, the guns and BUY in reading order (the car arrows answer to Left and Right).
TEST_F(ShopFixture, BuyKeepsOffTheBannerAndTheFocusWalksTheScreen) {
    Exec("update gameType set mainPlayerid = 2 where id = 1");
    for (const glm::ivec2 size : {glm::ivec2{540, 960}, glm::ivec2{390, 844}}) {
        SCOPED_TRACE(size.x);
        engine_->ui().setScreenSize(size.x, size.y);
        Open();
        const float scale = std::min(float(size.x) / 1080.0f, float(size.y) / 1920.0f);
        for (engine::Button* b : engine_->ui().visibleButtons()) {
            const engine::Rect r = engine_->ui().screenRect(*b);
            EXPECT_LE(r.y + r.h, float(size.y) - (130 + 96) * scale + 0.5f) << b->gameObject().path();
        }
        std::vector<std::string> order;
        for (engine::Button* b : engine_->ui().focusOrder())
            order.push_back(b->gameObject().name());
        EXPECT_EQ(order, (std::vector<std::string>{"BackBtn", "Gun1Btn", "Gun2Btn", "Gun3Btn", "BuyBtn"}));
    }
}

} // namespace
} // namespace shop_test
