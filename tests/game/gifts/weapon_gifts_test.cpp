// The weapon gifts on a driving car: the missile gift ends right after the battery's last launch
// (and the generator gives the next gift only after that), the rotating and twin gun gifts end
// 15 s of game time after Consume, stretched by a pause; none of them protects the car.

#include "GiftFixture.h"

#include "Structure/CoreLayer/Generators/GiftGenerator.h"
#include "Structure/CoreLayer/Helpers/CenterPoint.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiGiftController.h"
#include "Structure/Globals.h"
#include "Structure/ServiceLayer/LandGame/GiftControllers/CarMissileBatryGift.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/FightingGame_old/MissileBatteryController.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/FightingGame_old/TracerRocketController.h"

#include "engine/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gifts_test {
namespace {

using Structure::ServiceLayer::LandGame::GiftControllers::CarMissileBatryGift;
using Structure::ServiceLayer::LandGame::GunsControllers::FightingGame_old::MissileBatteryController;
using Structure::ServiceLayer::LandGame::GunsControllers::FightingGame_old::TracerRocketController;

/// Four rockets in a rack on a battery gift, with a reach ahead of the car.
const char* const kMissileGift = R"({ "name": "Missiles", "tag": "missileBatryGift",
  "components": [ { "type": "CarMissileBatryGift" },
    { "type": "MissileBatteryController", "rokets": ["Rack/R1", "Rack/R2", "Rack/R3", "Rack/R4"], "fireRate": 0.5 },
    { "type": "BoxCollider", "isTrigger": true, "size": [26, 12, 300], "center": [0, 2, 150] } ],
  "children": [ { "name": "Rack", "children": [
    { "name": "R1", "transform": { "position": [-0.5, 1, 0] }, "components": [ { "type": "Rigidbody", "isKinematic": true },
        { "type": "SphereCollider", "isTrigger": true, "radius": 0.5 },
        { "type": "TracerRocketController", "Speed": 5, "LookSpeed": 2, "TimeTillTrack": 0.5, "DistanceTillStopLooking": 10, "TimeTillExpire": 6 } ] },
    { "name": "R2", "transform": { "position": [0.5, 1, 0] }, "components": [ { "type": "Rigidbody", "isKinematic": true },
        { "type": "SphereCollider", "isTrigger": true, "radius": 0.5 },
        { "type": "TracerRocketController", "Speed": 5, "LookSpeed": 2, "TimeTillTrack": 0.5, "DistanceTillStopLooking": 10, "TimeTillExpire": 6 } ] },
    { "name": "R3", "transform": { "position": [-0.5, 1.4, 0] }, "components": [ { "type": "Rigidbody", "isKinematic": true },
        { "type": "SphereCollider", "isTrigger": true, "radius": 0.5 },
        { "type": "TracerRocketController", "Speed": 5, "LookSpeed": 2, "TimeTillTrack": 0.5, "DistanceTillStopLooking": 10, "TimeTillExpire": 6 } ] },
    { "name": "R4", "transform": { "position": [0.5, 1.4, 0] }, "components": [ { "type": "Rigidbody", "isKinematic": true },
        { "type": "SphereCollider", "isTrigger": true, "radius": 0.5 },
        { "type": "TracerRocketController", "Speed": 5, "LookSpeed": 2, "TimeTillTrack": 0.5, "DistanceTillStopLooking": 10, "TimeTillExpire": 6 } ] } ] } ] })";

// Builds the game without giving a gift, so each test chooses its own. The battery() accessor
// dereferences its lookup unchecked: call it only while the gift's object still exists and carries
// a MissileBatteryController.
class WeaponGifts : public GiftFixture {
protected:
    void SetUp() override { build(); }

    MissileBatteryController& battery() { return *giftObject->getComponent<MissileBatteryController>(); }
};

// Feeds the four-rocket rack one enemy at a time and checks three moments in order: no launch
// without a target, the finished callback one launch wait after the fourth rocket, and the
// object's removal later still.
TEST_F(WeaponGifts, TheMissileGiftEndsRightAfterTheLastLaunchAndLeavesNoLaunchedRocketBehind) {
    driveAtRegularSpeed();
    give(kMissileGift);
    EXPECT_TRUE(car->CanDestroy()) << "the missile gift does not protect the car";
    stepSeconds(2);
    EXPECT_EQ(battery().Launched(), 0) << "it waits for an enemy";
    EXPECT_EQ(finished.calls, 0);

    double lastLaunch = 0;
    int launched = 0;
    // One enemy is on the road at a time, at x -4, 4, -4, 4, and it must be gone before the next
    // is placed; two at once could draw two launches and blur which enemy caused which.
    for (int i = 0; i < 4; ++i) {
        enemyAhead(120, i % 2 ? 4.f : -4.f);
        stepUntil([&] { return battery().Launched() > launched; }, 600);
        // Catches both ways the wait can go wrong: a timeout leaves the count at launched, and two
        // launches in one frame make it launched + 2.
        ASSERT_EQ(battery().Launched(), launched + 1);
        ++launched;
        // Overwritten on each pass, so after the loop it holds the time of the fourth launch.
        lastLaunch = now();
        stepUntil([&] { return engine().findAllWithTag("enemyCar").empty(); }, 600); // struck
    }
    stepUntil([&] { return finished.calls > 0; }, 200);
    EXPECT_EQ(finished.calls, 1);
    // The 0.5 is the fireRate in kMissileGift, so changing one means changing the other. The clock
    // is read when the waits above stop, so the fourth enemy must also be gone within about 0.55 s
    // of its launch, or the measured gap grows although the gift ended on time.
    EXPECT_NEAR(now() - lastLaunch, 0.5, 0.05) << "right after the last launch's wait";
    // The last rocket flies on: the gift's object goes only once it has left the rack.
    stepUntil([&] { return giftGone(); }, 400);
    EXPECT_TRUE(giftGone());
    step(2);
    // The object's removal must not run the finished callback a second time.
    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(engine().hookErrors(), 0) << engine().lastHookError();
}

// With no battery there is no launch to wait for, so the callback must already have run when
// give() returns; the test steps no frames of its own before checking.
TEST_F(WeaponGifts, AMissileGiftWithoutABatteryEndsAtOnce) {
    driveAtRegularSpeed();
    give(R"({ "name": "Empty", "components": [ { "type": "CarMissileBatryGift" } ] })");
    EXPECT_EQ(finished.calls, 1);
    EXPECT_TRUE(giftGone());
}

struct GunCase {
    const char* type;
    // True when the started callback has run once by the time the gift finishes, false when it has
    // not run at all by then.
    bool startedJoinsFinished;
};

class GunGifts : public WeaponGifts, public ::testing::WithParamInterface<GunCase> {};

TEST_P(GunGifts, EndFifteenSecondsOfGameTimeAfterConsumeAPauseStretchingThem) {
    driveAtRegularSpeed();
    Counter started;
    // Does by hand what other tests leave to give(), because the started callback has to be
    // subscribed before Consume. The template is kept in the fixture's list, and giftObject and
    // gift are set so that the fixture's helpers refer to this clone.
    giftTemplates.push_back(
        engine::loadTemplateText(giftTemplate(GetParam().type), "gift", engine().resources()));
    engine::GameObject& clone =
        engine().instantiate(*giftTemplates.back(), &car->GetGameObject()->transform());
    giftObject.reset(&clone);
    gift = clone.getComponent<Objects::ICarGift>();
    ASSERT_NE(gift, nullptr);
    gift->AddConsumingFinishedAction(finished.action());
    gift->AddConsumingStartedAction(started.action());
    gift->Consume();
    const double t0 = now();
    EXPECT_TRUE(car->CanDestroy());
    stepSeconds(6);
    // The gift has used 6 of its 15 s. The 1000 paused frames are 20 s of real time, more than the
    // 9 s left, so a gift that counted real time would have finished before the check that follows
    // the pause.
    engine::Time::setTimeScale(0);
    frames(1000, kFrame);
    engine::Time::setTimeScale(1);
    EXPECT_EQ(finished.calls, 0);
    stepUntil([&] { return finished.calls > 0; });
    // The end can only be noticed on a frame, so it may come up to one frame late; the extra 1e-6
    // absorbs rounding in the summed time.
    EXPECT_NEAR(now() - t0, 15, kFrame + 1e-6);
    EXPECT_EQ(started.calls, GetParam().startedJoinsFinished ? 1 : 0);
    step();
    EXPECT_TRUE(giftGone());
    EXPECT_EQ(finished.calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Gifts, GunGifts,
                         ::testing::Values(GunCase{"CarRotatorGunsGift", false},
                                           GunCase{"CarTowGunsGift", true}));

/// Counts what the generator shows; the bar's values are not looked at here.
class CountingDisplay final
    : public engine::Trackable,
      public Structure::CoreLayer::Interfaces::Controllers::GuiControllers::IGuiGiftController {
public:
    // Goes up on each ShowActiveGift call, whichever gift is passed, so a step from 1 to 2 means
    // the generator presented another one.
    int gifts = 0;
    void GuiController(
        Structure::CoreLayer::Interfaces::Controllers::GuiControllers::IGuiMainController*) override {}
    void GuiModel(Structure::CoreLayer::Models::GuiModel*) override {}
    void SetProgressBarValue(float /*value*/) override {}
    void StartVibratingGiftImage() override {}
    void StopVibratingGiftImage() override {}
    void HideProgressBar() override {}
    void ShowProgressBar() override {}
    void ShowActiveGift(Objects::ICarGift* /*gift*/) override { ++gifts; }
};

// Runs the gift through a real GiftGenerator instead of give(), so coins, display, active gift and
// tally are checked together.
TEST_F(WeaponGifts, TheNextGiftComesOnlyAfterTheMissileGiftHasFinished) {
    driveAtRegularSpeed();
    CountingDisplay display;
    struct NoLanes final : engine::Trackable, Structure::CoreLayer::Interfaces::Controllers::IMainGenerator {
        void
        Enqueue(int, Structure::CoreLayer::Interfaces::Helpers::IDestroyable*,
                const engine::Callback<Structure::CoreLayer::Interfaces::Helpers::IDestroyable*>&) override {}
        // A fixed lane count for the generator to read; whatever it enqueues is dropped, so the
        // only enemies are those the test places.
        [[nodiscard]] int LanesLength() const override { return 5; }
        void StartListening() override {}
    } lanes;
    const std::string path = "LandGame/players/1/gifts/missile_battery";
    // Declared after display and lanes because it receives their addresses: locals are destroyed
    // in reverse order, so both outlive it.
    Structure::CoreLayer::Generators::GiftGenerator generator("", path, game, &display, &lanes, 1);
    generator.StartGenerating();
    game->IncreaseCoinsCounter(100);
    ASSERT_EQ(display.gifts, 1);
    auto* missiles = dynamic_cast<CarMissileBatryGift*>(generator.ActiveGift());
    ASSERT_NE(missiles, nullptr);
    auto* rack = missiles->getComponent<MissileBatteryController>();
    // Read from the loaded rack, so the content may gain rockets without breaking the loop below,
    // which needs one enemy per rocket.
    const auto rockets = static_cast<int>(rack->rokets.size());
    EXPECT_GE(rockets, 4);
    for (int i = 0; i < rockets; ++i) {
        game->IncreaseCoinsCounter(100); // ignored: the missile gift still works
        EXPECT_EQ(display.gifts, 1);
        enemyAhead(150, i % 2 ? 4.f : -4.f);
        stepUntil([&] { return rack->Launched() > i; }, 600);
        ASSERT_EQ(rack->Launched(), i + 1);
        stepUntil([&] { return engine().findAllWithTag("enemyCar").empty(); }, 600);
    }
    // The generator must let go of the gift before more coins can count; if this wait runs out,
    // the next 100 coins are ignored and the display stays at 1.
    stepUntil([&] { return generator.ActiveGift() == nullptr; }, 200);
    game->IncreaseCoinsCounter(100);
    EXPECT_EQ(display.gifts, 2) << "the bar counts again once the missile gift has finished";
    EXPECT_EQ(generator.Tally().finished.at("CarMissileBatryGift"), 1);
    // Tallied by gift type, then by tag: one enemy per rocket, so a rack of four gives 4 under
    // enemyCar.
    EXPECT_EQ(generator.Tally().destroyed.at("CarMissileBatryGift").at("enemyCar"), rockets);
}

} // namespace
} // namespace gifts_test

namespace gifts_test {
namespace {

class EveryGift : public WeaponGifts, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryGift, TakenOutBeforeItsEndItStillFinishesOnceAndGivesTheCarBack) {
    driveAtRegularSpeed();
    const std::string type = GetParam();
    // The missile gift uses the inline template above; the others load theirs by type name.
    give(type == "CarMissileBatryGift" ? std::string(kMissileGift) : giftTemplate(type));
    // Early enough that each gift is still working: the timed ones need at least 15 s, and the
    // missile gift has no enemy to fire at.
    stepSeconds(2);
    ASSERT_EQ(finished.calls, 0);
    gift->Destroy(true);
    step();
    EXPECT_TRUE(giftGone());
    EXPECT_EQ(finished.calls, 1);
    EXPECT_TRUE(car->CanDestroy());
    // Outlasts the longest normal run, 20 s for CarSpeedWingsGift, so a timer left behind would
    // show up as a second finish. It also gives a car caught climbing time to come down.
    stepSeconds(25);
    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(car->CurrentYAxess(), car->RegularYAxes()) << "no car is left in the air";
    EXPECT_EQ(engine().hookErrors(), 0) << engine().lastHookError();
}

// The counterpart of the early removal above: there the finished callback must run once, here not
// at all.
TEST_P(EveryGift, ASceneUnloadedWhileItWorksTakesItWithTheCarAndCallsNobody) {
    driveAtRegularSpeed();
    const std::string type = GetParam();
    give(type == "CarMissileBatryGift" ? std::string(kMissileGift) : giftTemplate(type));
    stepSeconds(2);
    engine().loadSceneText(R"({ "objects": [] })", "next");
    // Frames in the new scene give any routine or callback left from the old one a chance to fail
    // and be counted in hookErrors(). The checks below avoid car and gift, which belonged to the
    // old scene.
    step(3);
    EXPECT_EQ(finished.calls, 0) << "the generator went with the scene";
    EXPECT_EQ(engine().hookErrors(), 0) << engine().lastHookError();
}

// The tests compare these names as text to pick the template, so the spelling CarMissileBatryGift
// must match there; any other name added here needs a template that giftTemplate() can find.
INSTANTIATE_TEST_SUITE_P(Gifts, EveryGift,
                         ::testing::Values("CarSpeedArrowGift", "CarSpeedFireGift", "CarSpeedWingsGift",
                                           "CarFightingWingsGift", "CarMissileBatryGift",
                                           "CarRotatorGunsGift", "CarTowGunsGift"));

} // namespace
} // namespace gifts_test
