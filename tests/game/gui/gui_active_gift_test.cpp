// The gift in use on the driving screen: its icon (picked by the gift's kind) inside a ring that
// shrinks with the time the gift has left, shown only while driving and gone when the gift ends.

#include "GuiFixture.h"

#include "Structure/ServiceLayer/LandGame/GiftControllers/CarGiftBase.h"
#include "Structure/ServiceLayer/LandGame/GiftControllers/CarSpeedFireGift.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiGiftController.h"

#include "engine/Registry.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

namespace {

using namespace gui_test;
using Structure::ServiceLayer::LandGame::GiftControllers::CarGiftBase;
using Structure::TopLayer::Controllers::GuiControllers::GuiGiftController;

/// A gift that lasts ten seconds of game time and then ends like the real ones.
class TenSecondGift final : public CarGiftBase {
public:
    void AddConsumingStartedAction(const engine::Action& /*a*/) override {}
    void Consume() override {
        startClock(10);
        startRoutine(run());
    }

private:
    engine::Routine run() {
        co_await engine::WaitForSeconds{10};
        endGift();
    }
};
const engine::ComponentRegistration<TenSecondGift> kTenSecondGiftReg{"TenSecondGift"};

class ActiveGift : public GuiFixture {
protected:
    void SetUp() override { Build(); }
    GuiGiftController& display() { return *dynamic_cast<GuiGiftController*>(gui().GuiGiftController()); }
    engine::CircularProgressBar& ring() { return *display().ActiveGiftRing; }
    [[nodiscard]] bool ringShows() { return ring().gameObject().activeInHierarchy(); }
    engine::GameObject* icon(const std::string& kind) { return display().ActiveGiftIcons->find(kind); }
};

TEST_F(ActiveGift, TheIconOfTheGiftsKindShowsInARingThatShrinksUntilTheGiftEnds) {
    tap(model().StartBtn);
    frames(2);
    EXPECT_FALSE(ringShows()) << "no gift yet";

    engine::GameObject& fireObject = engine_->createObject("Fire");
    auto& fire =
        fireObject.addComponent<Structure::ServiceLayer::LandGame::GiftControllers::CarSpeedFireGift>();
    display().ShowActiveGift(&fire);
    EXPECT_TRUE(ringShows());
    ASSERT_NE(icon("CarSpeedFireGift"), nullptr);
    EXPECT_TRUE(icon("CarSpeedFireGift")->activeInHierarchy());
    for (const char* other : {"CarSpeedArrowGift", "CarSpeedWingsGift", "CarFightingWingsGift"}) {
        ASSERT_NE(icon(other), nullptr) << other;
        EXPECT_FALSE(icon(other)->activeSelf()) << other;
    }
    EXPECT_EQ(display().ActiveGiftKind(), "CarSpeedFireGift");

    engine::GameObject& timedObject = engine_->createObject("Timed");
    auto& timed = timedObject.addComponent<TenSecondGift>();
    timed.Consume();
    display().ShowActiveGift(&timed);
    EXPECT_FALSE(icon("CarSpeedFireGift")->activeSelf()) << "one icon at a time";
    EXPECT_FLOAT_EQ(ring().value(), 100);
    runFor(2.5);
    EXPECT_NEAR(ring().value(), 75, 1);
    runFor(5);
    EXPECT_NEAR(ring().value(), 25, 1);

    // Not on the pause screen; the time left stays where it was.
    tap(model().PauseBtn);
    engine::Time::setTimeScale(0); // as the game controller's pause does
    frames(3);
    EXPECT_FALSE(ringShows());
    runFor(5);
    engine::Time::setTimeScale(1);
    tap(model().ResumeBtn);
    frames(1);
    EXPECT_TRUE(ringShows());
    EXPECT_NEAR(ring().value(), 25, 1.5);

    runFor(3);
    EXPECT_FALSE(ringShows()) << "the gift has ended";
    EXPECT_EQ(display().ActiveGiftKind(), "");
}

} // namespace
