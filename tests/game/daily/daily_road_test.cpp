// The daily road over the shipped level scene: the road follows the day and nothing else (not
// the process's seed, not the way the level was reached), the start screen's button starts it and
// leaves it, and a daily run keeps its furthest distance as the day's best.
#include "LevelSceneFixture.h"

#include "Structure/CoreLayer/Helpers/DailyRoad.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiDailyController.h"

#include "engine/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace controller_test {
namespace {

using Structure::CoreLayer::Helpers::DailyRoad;
using testing::HasSubstr;

/// One object of the road, in the order the generators put them ahead: its tag, what it is and its
/// lane. (Where exactly it stood depends on the car's speed routine, whose phase follows the clock.)
using RoadObject = std::tuple<std::string, std::string, long>;

// The fixture's fresh process state starts every test out of daily mode, following the clock.
class DailyRoadRun : public LevelSceneFixture {
protected:
    /// The text of a child ("Caption", "Best") of the daily button.
    [[nodiscard]] std::string Text(const std::string& child) const {
        engine::GameObject* button = engine_->find("DailyBtn");
        engine::GameObject* o = button == nullptr ? nullptr : button->find(child);
        auto* t = o == nullptr ? nullptr : o->getComponent<engine::Text>();
        return t == nullptr ? "(no text " + child + ")" : t->text;
    }
    [[nodiscard]] bool Visible(const std::string& name) const {
        engine::GameObject* o = engine_->find(name);
        auto* b = o == nullptr ? nullptr : o->getComponent<engine::Button>();
        return b != nullptr && b->usable();
    }

    /// Presses start on the level loaded now and drives straight on (no steering) for `frames`
    /// frames: the road objects the generators put ahead, in the order first seen.
    /// `everyFrame` runs before each frame (a test's stray draws).
    std::vector<RoadObject> Drive(int frames, const std::function<void()>& everyFrame = {}) {
        Tap("StartBtn");
        std::vector<RoadObject> road;
        std::vector<engine::Ref<engine::GameObject>> seen;
        for (int i = 0; i < frames; ++i) {
            if (everyFrame) everyFrame();
            Frames(1);
            for (const char* tag : {"barrier", "enemyCar", "fightingEnemyCar"}) {
                for (engine::GameObject* o : engine_->findAllWithTag(tag)) {
                    engine::GameObject* root = &o->root();
                    if (std::any_of(seen.begin(), seen.end(),
                                    [root](const auto& r) { return r.get() == root; }))
                        continue;
                    seen.emplace_back(root);
                    const glm::vec3 p = root->transform().position();
                    road.emplace_back(tag, root->name(), std::lround(p.x));
                }
            }
        }
        return road;
    }

    /// The road of a daily run of `day` in a process seeded with `seed`.
    std::vector<RoadObject> DailyRoadOf(const std::string& day, std::uint64_t seed) {
        engine::Random::seed(seed);
        DailyRoad::FixToday(day);
        DailyRoad::Begin();
        Start();
        return Drive(kFrames);
    }

    static constexpr int kFrames = 900;
};

TEST_F(DailyRoadRun, TheRoadFollowsTheDayAloneNotTheSeedOfTheProcess) {
    engine::Random::seed(7);
    Start();
    const auto ordinary = Drive(kFrames);
    ASSERT_GE(ordinary.size(), 4U) << "the drive must meet enough of the road to tell roads apart";

    const auto first = DailyRoadOf("2026-03-14", 1);
    const auto again = DailyRoadOf("2026-03-14", 99999);
    const auto nextDay = DailyRoadOf("2026-03-15", 1);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, nextDay);
    EXPECT_NE(first, ordinary);
}

// One day's road, object by object: the same with every compiler and standard library (the draws
// are mapped by the game's own code), and whatever else draws from the shared generator while the
// run goes on (here a stray draw before every frame). A change here changes every player's road of
// every day: it must be meant.
TEST_F(DailyRoadRun, OneDaysRoadIsPinnedAndNoStrayDrawMovesIt) {
    // The first passes of the lane orders go straight across (8 is the leftmost lane); which car,
    // fighting enemy and barrier comes is the day's draw.
    const std::vector<RoadObject> pinned{
        {"enemyCar", "Lime Buggy", 8},
        {"enemyCar", "Night Van", 4},
        {"enemyCar", "Desert Pickup", 0},
        {"enemyCar", "Crimson Sedan", -4},
        {"enemyCar", "Crimson Sedan", -8},
        {"fightingEnemyCar", "Raider Jeep", 8},
        {"fightingEnemyCar", "Warlord Truck", 4},
        {"enemyCar", "Lime Buggy", 8},
        {"enemyCar", "Night Van", 4},
        {"enemyCar", "Desert Pickup", 0},
        {"enemyCar", "Crimson Sedan", -4},
        {"enemyCar", "Night Van", -8},
        {"enemyCar", "Desert Pickup", 8},
        {"enemyCar", "Lime Buggy", 4},
        {"fightingEnemyCar", "Raider Jeep", 0},
        {"barrier", "Cones", 8},
        {"enemyCar", "Night Van", 0},
        {"enemyCar", "Lime Buggy", -4},
        {"enemyCar", "Crimson Sedan", -8},
        {"barrier", "Oil Drums", 4},
        {"enemyCar", "Desert Pickup", 8},
        {"enemyCar", "Lime Buggy", 4},
        {"enemyCar", "Desert Pickup", 0},
        {"enemyCar", "Night Van", -4},
    };
    const auto firstOf = [&](std::vector<RoadObject> road) {
        std::string listed;
        for (const auto& [tag, name, lane] : road)
            listed += "{\"" + tag + "\", \"" + name + "\", " + std::to_string(lane) + "},\n";
        if (road.size() > pinned.size()) road.resize(pinned.size());
        return std::pair{road, listed};
    };

    const auto [plain, plainListed] = firstOf(DailyRoadOf("2026-03-14", 1));
    EXPECT_EQ(plain, pinned) << "the road driven:\n" << plainListed;

    engine::Random::seed(3);
    DailyRoad::FixToday("2026-03-14");
    DailyRoad::Begin();
    Start();
    const auto [stray, strayListed] =
        firstOf(Drive(kFrames, [] { static_cast<void>(engine::Random::Range(0, 1000)); }));
    EXPECT_EQ(stray, pinned) << "the road driven with a stray draw before every frame:\n" << strayListed;
}

TEST_F(DailyRoadRun, TheStartScreenButtonStartsTodaysRoadAndTakesThePlayerBack) {
    DailyRoad::FixToday("2026-03-14");
    engine::Random::seed(5);
    Start();
    ASSERT_TRUE(Visible("DailyBtn")) << "the button shows with the start screen";
    EXPECT_EQ(Text("Caption"), "DAILY ROAD");
    EXPECT_EQ(Text("Best"), "A new road every day");

    Tap("DailyBtn");
    Frames(2); // the level is loaded again, on today's road
    EXPECT_TRUE(DailyRoad::Active());
    ASSERT_TRUE(Visible("StartBtn")) << "the daily road waits on its start screen as any run does";
    EXPECT_EQ(Text("Caption"), "MY OWN ROAD");
    EXPECT_EQ(Text("Best"), "Daily road, 14 Mar");
    const auto fromTheButton = Drive(kFrames);

    const auto fromTheCommandLine = DailyRoadOf("2026-03-14", 12);
    EXPECT_EQ(fromTheButton, fromTheCommandLine);

    // Back on the player's own road, with the button's key this time (a pad's Y sends it too).
    Start();
    ASSERT_TRUE(Visible("DailyBtn"));
    engine::InputEvent key{};
    key.kind = engine::InputKind::KeyDown;
    key.key = "Y";
    engine_->queueInput(key);
    key.kind = engine::InputKind::KeyUp;
    engine_->queueInput(key);
    Frames(3);
    EXPECT_FALSE(DailyRoad::Active());
    EXPECT_EQ(Text("Caption"), "DAILY ROAD");
    Tap("StartBtn");
    Frames(1);
    EXPECT_FALSE(Visible("DailyBtn")) << "hidden while driving";
}

TEST_F(DailyRoadRun, ADailyRunKeepsItsFurthestDistanceAsTheDaysBest) {
    DailyRoad::FixToday("2026-03-14");
    // An ordinary run writes no best.
    Start();
    Drive(kFrames);
    Start();
    EXPECT_FALSE(std::filesystem::exists(data_.path() / "daily-best.json"));

    DailyRoad::Begin();
    LandGameController& game = Start();
    int walked = 0;
    game.DistanceChangedObservable().add(engine::Callback<int, int>::lambda(
        [&walked](int w, int /*total*/) { walked = std::max(walked, w); }));
    // Straight on until the first barrier ends the drive.
    bool killed = false;
    game.PlayerKilledObservable().add(engine::Callback<int, bool, int>::lambda(
        [&killed](int /*revives*/, bool /*adsRemoved*/, int /*cost*/) { killed = true; }));
    Tap("StartBtn");
    for (int i = 0; i < 20000 && !killed; ++i)
        Frames(1);
    ASSERT_TRUE(killed);
    ASSERT_GT(walked, 0);
    EXPECT_EQ(DailyRoad::BestOf("2026-03-14"), walked) << "kept when the car went down";

    // The restart stays on the daily road and shows the best on its start screen.
    Tap("RestartBtn");
    Frames(2);
    EXPECT_TRUE(DailyRoad::Active());
    EXPECT_EQ(Text("Best"), "Daily road, 14 Mar \u00b7 best " + std::to_string(walked / 10));
    // A shorter daily run keeps the best; the ordinary start screen shows it as today's.
    Tap("DailyBtn");
    Frames(2);
    EXPECT_EQ(Text("Best"), "Today's best: " + std::to_string(walked / 10));
    EXPECT_EQ(DailyRoad::BestOf("2026-03-14"), walked);
}

// The car rolls on past the finish line; the best of a road driven to its end is the road's length
// (a 5,000 road shows "best 5000", never what the car rolled on).
TEST_F(DailyRoadRun, ARoadDrivenToItsEndIsItsLengthAsTheBest) {
    DailyRoad::FixToday("2026-03-14");
    DailyRoad::Begin();
    LandGameController& game = Start();
    int total = 0;
    game.DistanceChangedObservable().add(
        engine::Callback<int, int>::lambda([&total](int /*walked*/, int t) { total = t; }));
    Tap("StartBtn");
    Frames(2);
    ASSERT_GT(total, 0);
    auto* daily =
        engine_->findObjectOfType<Structure::TopLayer::Controllers::GuiControllers::GuiDailyController>();
    ASSERT_NE(daily, nullptr);
    for (const int walked : {total - 20, total, total + 37})
        game.DistanceChangedObservable().raise(walked, total);
    EXPECT_EQ(daily->RunBest(), total);
    Tap("MenuBtn");
    Frames(1);
    Tap("MenuRestartBtn");
    Frames(2);
    EXPECT_EQ(DailyRoad::BestOf("2026-03-14"), total);
    EXPECT_EQ(Text("Best"), "Daily road, 14 Mar \u00b7 best " + std::to_string(total / 10));
}

TEST_F(DailyRoadRun, ADailyRunCutShortByTheEndOfTheGameKeepsItsBest) {
    DailyRoad::FixToday("2026-03-14");
    DailyRoad::Begin();
    Start();
    Drive(600);
    auto* daily =
        engine_->findObjectOfType<Structure::TopLayer::Controllers::GuiControllers::GuiDailyController>();
    ASSERT_NE(daily, nullptr);
    ASSERT_GT(daily->RunBest(), 0);
    engine_.reset(); // the window closed mid-run
    EXPECT_GT(DailyRoad::BestOf("2026-03-14").value_or(0), 0);
}

TEST_F(DailyRoadRun, TheShopLeavesTheDailyRoad) {
    DailyRoad::FixToday("2026-03-14");
    DailyRoad::Begin();
    Start();
    Tap("MenuBtn");
    Frames(1);
    Tap("ShopBtn");
    Frames(2);
    EXPECT_FALSE(DailyRoad::Active());
}

} // namespace
} // namespace controller_test
