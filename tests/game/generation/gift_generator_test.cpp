// The gift bar: coins fill it, it drains after half a second without coins (faster at higher
// levels, not clamped at 0), and at 100 a car gift is cloned onto the car and consumed, freezing
// the bar until the gift has finished.

#include "GenerationFixture.h"

#include "Structure/CoreLayer/Generators/GiftGenerator.h"
#include "engine/Time.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiGiftController.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

using namespace generation_support;
using Structure::CoreLayer::Generators::GiftGenerator;

/// Records what the gift bar was told.
class RecordingGiftDisplay final : public engine::Trackable,
                                   public Controllers::GuiControllers::IGuiGiftController {
public:
    // Each value is kept with its game time, so the tests can measure the gaps between drain steps
    // as well as the amounts.
    struct Value {
        double time;
        float value;
    };
    std::vector<Value> values;
    int shown = 0;
    int hidden = 0;

    void GuiController(Controllers::GuiControllers::IGuiMainController* /*value*/) override {}
    void GuiModel(Structure::CoreLayer::Models::GuiModel* /*value*/) override {}
    void SetProgressBarValue(float value) override { values.push_back({engine::Time::time(), value}); }
    void StartVibratingGiftImage() override {}
    void StopVibratingGiftImage() override {}
    void HideProgressBar() override { ++hidden; }
    void ShowProgressBar() override { ++shown; }
    void ShowActiveGift(Objects::ICarGift* gift) override { activeGifts.push_back(gift); }
    std::vector<Objects::ICarGift*> activeGifts;

    // The fallback lies far from the values tested here, so a check made before anything was shown
    // fails instead of reading an empty list.
    [[nodiscard]] float last() const { return values.empty() ? -999.0f : values.back().value; }
};

class GiftGeneratorTest : public GenerationFixture {
protected:
    // The order matters: the template is on disk before the generator is built on its folder, and
    // the scene is loaded first because the generator takes its controller.
    void start(int level) {
        writeTemplate("LandGame/players/1/gifts/boost",
                      R"({"name": "Boost", "transform": {"position": [0, 2, -1]},
            "components": [{"type": "TestCarGift"}]})");
        loadScene(level);
        // With the template's offset of (0, 2, -1) this puts a cloned gift at (3, 2, 49), which
        // the full-bar test checks.
        player().moveTo({3, 0, 50});
        gifts_ = std::make_unique<GiftGenerator>("", "LandGame/players/1/gifts", &controller(), &display_,
                                                 &main_, level);
        gifts_->StartGenerating();
        step();
    }

    // Takes the old and new totals, not an amount; the bar moves by their difference.
    void coins(int from, int to) { controller().CoinsChangedObservable().raise(from, to); }
    TestCarGift* giftOnCar() { return player().gameObject().getComponentInChildren<TestCarGift>(); }

    RecordingGiftDisplay display_;
    RecordingMainGenerator main_;
    // Declared after the display and the main generator, so it is destroyed before them and never
    // outlives the pointers it was given.
    std::unique_ptr<GiftGenerator> gifts_;
};

struct DrainCase {
    int level;
    double rate; // seconds between drain steps
    float step;  // taken off per step
};

// GoogleTest finds this by its name and argument type and uses it to print the case when a test
// fails.
void PrintTo(const DrainCase& c, std::ostream* os) {
    *os << "level " << c.level << ": " << c.step << " every " << c.rate << " s";
}

class DrainTable : public GiftGeneratorTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(DrainTable, TheBarDrainsHalfASecondAfterTheLastCoins) {
    const DrainCase& c = GetParam();
    start(c.level);
    // One short of full, so the bar has room for several steps without giving a gift.
    coins(0, 99);
    const double t0 = now();
    ASSERT_EQ(display_.values.size(), 1u);
    EXPECT_EQ(display_.last(), 99);

    stepSeconds(0.45);
    EXPECT_EQ(display_.values.size(), 1u); // no drain within the half second
    // The wait now totals 0.55 s plus three intervals. Steps fall at 0.5 s and then at each
    // interval, so at least three have followed the coins.
    stepSeconds(0.1 + 3 * c.rate);
    ASSERT_GE(display_.values.size(), 4u);
    // A step can only happen on a frame, so it may come up to one frame late.
    EXPECT_NEAR(display_.values[1].time - t0, 0.5, kFrame + 1e-6);
    for (std::size_t i = 1; i < 4; ++i) {
        // At level 1 the values are 97.9, 96.8 and 95.7.
        EXPECT_FLOAT_EQ(display_.values[i].value, 99 - c.step * static_cast<float>(i));
        // The gap before the first step is the half second delay, so only later gaps are compared
        // with the interval.
        if (i > 1) {
            EXPECT_NEAR(display_.values[i].time - display_.values[i - 1].time, c.rate, kFrame + 1e-6);
        }
    }
}

// The step grows by 0.1 a level up to 2.0 at level 10, and level 13 shows that it stays there. The
// interval is already at 0.25 s by level 8.
INSTANTIATE_TEST_SUITE_P(Levels, DrainTable,
                         ::testing::Values(DrainCase{1, 0.9, 1.1f}, DrainCase{5, 0.5, 1.5f},
                                           DrainCase{8, 0.25, 1.8f}, DrainCase{10, 0.25, 2.0f},
                                           DrainCase{13, 0.25, 2.0f}));

TEST_F(GiftGeneratorTest, CoinsSpentAreIgnoredAndNewCoinsDelayTheDrain) {
    start(1);
    // Adds 30, the difference. Counting the new total of 150 would have filled the bar.
    coins(120, 150);
    EXPECT_EQ(display_.last(), 30);
    coins(150, 100); // spent
    EXPECT_EQ(display_.values.size(), 1u);
    stepSeconds(0.4);
    coins(100, 100); // a change of 0 re-arms the delay
    EXPECT_EQ(display_.values.size(), 2u);
    // Now 0.8 s after the first coins but only 0.4 s after the last change, so still no drain. The
    // next 0.2 s passes the half second.
    stepSeconds(0.4);
    EXPECT_EQ(display_.values.size(), 2u);
    stepSeconds(0.2);
    EXPECT_EQ(display_.values.size(), 3u);
    EXPECT_FLOAT_EQ(display_.last(), 30 - 1.1f);
}

TEST_F(GiftGeneratorTest, TheLastDrainStepMayGoBelowZeroAndTheNextCoinsCountFromThere) {
    start(1);
    coins(0, 5);
    // 5.1 s in all. The fifth step comes at 4.1 s and a sixth would come at 5.0 s, so the count
    // below also proves that draining has stopped.
    stepSeconds(0.6 + 5 * 0.9);
    // 5 -> 3.9 -> 2.8 -> 1.7 -> 0.6 -> -0.5, then no more.
    ASSERT_EQ(display_.values.size(), 6u);
    EXPECT_NEAR(display_.last(), -0.5f, 1e-5f);
    stepSeconds(3);
    EXPECT_EQ(display_.values.size(), 6u);
    // The one coin is added to -0.5 and gives 0.5; a bar clamped at zero would show 1.
    coins(5, 6);
    EXPECT_NEAR(display_.last(), 0.5f, 1e-5f);
}

TEST_F(GiftGeneratorTest, AFullBarClonesACarGiftOntoTheCarAndFreezesUntilItHasFinished) {
    start(1);
    coins(0, 98);
    EXPECT_EQ(display_.last(), 98);
    EXPECT_EQ(giftOnCar(), nullptr);

    coins(98, 103);
    // The overfull value is shown as it is, 98 + 5 = 103, and the reset to 0 follows it.
    ASSERT_GE(display_.values.size(), 3u);
    EXPECT_EQ(display_.values[display_.values.size() - 2].value, 103);
    EXPECT_EQ(display_.last(), 0);
    TestCarGift* gift = giftOnCar();
    ASSERT_NE(gift, nullptr);
    // No frame has run since the coins, so cloning and consuming both happen inside that one call.
    EXPECT_EQ(gift->consumed, 1);
    // Under the car, at the offset it was authored with.
    EXPECT_EQ(gift->transform().position(), glm::vec3(3, 2, 49));

    const std::size_t frozen = display_.values.size();
    coins(103, 160);
    stepSeconds(3);
    EXPECT_EQ(display_.values.size(), frozen); // coins ignored, no drain
    EXPECT_EQ(display_.shown, 0);

    gift->finish();
    EXPECT_EQ(display_.shown, 1);
    coins(160, 170);
    // Only the 10 new coins count; the 57 paid while the bar was frozen are not made up for.
    EXPECT_EQ(display_.last(), 10);
    // The clone is gone only after a frame, so the gift pointer must not be used from here on.
    step();
    EXPECT_EQ(giftOnCar(), nullptr); // the finished gift took itself away
}

TEST_F(GiftGeneratorTest, CoinsPaidWhileTheRunStandsStillFillNoBarAndGiveNoGift) {
    // The finish screen pays its rewards through the coin counter while the run is paused.
    start(1);
    coins(0, 60);
    engine::Time::setTimeScale(0);
    // 500 coins would fill the bar several times over, so any counting during the pause would
    // show.
    coins(60, 560);
    EXPECT_EQ(display_.last(), 60);
    EXPECT_EQ(giftOnCar(), nullptr);
    EXPECT_TRUE(gifts_->Tally().given.empty());
    // Driving again, the road's coins count on from where the bar stood.
    engine::Time::setTimeScale(1);
    // Exactly 60 + 40 = 100, which is enough: the bar fills at 100, not above it.
    coins(560, 600);
    EXPECT_EQ(display_.last(), 0);
    EXPECT_NE(giftOnCar(), nullptr);
}

TEST_F(GiftGeneratorTest, StoppingHidesTheBarAndStopsCounting) {
    start(1);
    coins(0, 40);
    gifts_->StopGenerating();
    EXPECT_EQ(display_.hidden, 1);
    coins(40, 90);
    stepSeconds(3);
    EXPECT_EQ(display_.values.size(), 1u);

    gifts_->StartGenerating(); // counted once, not twice
    coins(90, 91);
    // 41 is the 40 from before the stop plus one coin. A second subscription would give 42, and
    // counting the coins paid while stopped would have filled the bar.
    EXPECT_EQ(display_.last(), 41);
}

TEST_F(GiftGeneratorTest, AGeneratorGoneBeforeTheControllerIsNeverCalledAgain) {
    start(1);
    coins(0, 50);
    gifts_.reset();
    // Together with the 50 already there this would fill the bar, so a leftover subscription would
    // show as a new value or a gift.
    coins(50, 150);
    stepSeconds(2);
    EXPECT_EQ(display_.values.size(), 1u);
    EXPECT_EQ(giftOnCar(), nullptr);
}

TEST_F(GiftGeneratorTest, WithoutCarGiftsAFullBarGivesNothingAndCountsAgain) {
    // Loads the scene directly instead of calling start(), so no gift template is written and the
    // folder below holds none.
    loadScene(1);
    GiftGenerator gifts("", "LandGame/players/9/gifts", &controller(), &display_, &main_, 1);
    gifts.StartGenerating();
    coins(0, 100);
    EXPECT_EQ(display_.last(), 0);
    EXPECT_EQ(giftOnCar(), nullptr);
    // With no gift to wait for, the bar is not frozen and takes the next coins at once.
    coins(100, 120);
    EXPECT_EQ(display_.last(), 20);
}

} // namespace
