// Barrier, enemy and fighting enemy generators: the pace table, the lane orders of the 30-pass
// cycle, the huge barrier after every pass but the first, and the self-stop 1000 units before
// the end.

#include "GenerationFixture.h"

#include "Structure/CoreLayer/Generators/BarrierGenerator.h"
#include "Structure/CoreLayer/Generators/EnemyGenerator.h"
#include "Structure/CoreLayer/Generators/FightingEnemyGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace generation_support;
using Structure::CoreLayer::Generators::BarrierGenerator;
using Structure::CoreLayer::Generators::EnemyGenerator;
using Structure::CoreLayer::Generators::FightingEnemyGenerator;

// Runs the three road generators in a scene stepped frame by frame and checks what they hand to a
// main generator that records each hand-over. The fixture writes the templates first; a test then
// loads the scene, builds its generators on main_ and calls StartGenerating. After that, game time
// and player travel advance with the steps, while the distance covered is set by raising the
// controller's distance event. The assertions read lane, time and object from main_.handovers, so
// the order of the entries matters as much as their number.
enum class Kind { Barrier, Enemy, FightingEnemy };

const char* kindName(Kind k) {
    switch (k) {
    case Kind::Barrier:
        return "barrier";
    case Kind::Enemy:
        return "enemy";
    case Kind::FightingEnemy:
        return "fighting";
    }
    return "?";
}

// The generators keep a pointer to main_. It is a fixture member while the generators are locals
// of the test bodies, so it outlives them.
class RoadGeneratorTest : public GenerationFixture {
protected:
    // Total distance passed with each raise. A share becomes a plain count of units, so 0.65 is
    // 65000 covered and 35000 left.
    static constexpr int kTotal = 100000;

    // The template counts shape the expectations: three barriers make one pass through the pool
    // three hand-overs long, and the single huge barrier can be told apart by its name.
    RoadGeneratorTest() {
        writeTemplate("LandGame/barriers/a", "BarrierA", "TestBarrier");
        writeTemplate("LandGame/barriers/b", "BarrierB", "TestBarrier");
        writeTemplate("LandGame/barriers/c", "BarrierC", "TestBarrier");
        writeTemplate("LandGame/huge Barriers/wall", "Wall", "TestBarrier");
        writeTemplate("LandGame/enemies/car", "Car", "TestEnemy");
        writeTemplate("LandGame/fighting Enemies/ram", "Ram", "TestFightingEnemy");
    }

    // Returns the generator behind its interface so that one test body can serve all the pace
    // cases. Only the barrier generator takes a second folder, the one for huge barriers.
    std::unique_ptr<Structure::CoreLayer::Interfaces::Controllers::IGenerator> make(Kind kind, int level) {
        switch (kind) {
        case Kind::Barrier:
            return std::make_unique<BarrierGenerator>("LandGame/barriers", "LandGame/huge Barriers",
                                                      &controller(), &main_, level);
        case Kind::Enemy:
            return std::make_unique<EnemyGenerator>("LandGame/enemies", &controller(), &main_, level);
        case Kind::FightingEnemy:
            return std::make_unique<FightingEnemyGenerator>("LandGame/fighting Enemies", &controller(),
                                                            &main_, level);
        }
        return nullptr;
    }

    /// Steps frames, the player moving 20 units each, until `count` hand-overs have been made.
    void runUntil(std::size_t count, int maxFrames = 20000) {
        // At 20 units a frame, more than 500 units of travel take 26 frames, so barriers keep
        // coming. The frame limit turns a generator that has gone quiet into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < maxFrames && main_.handovers.size() < count; ++i) {
            // The player moves before the step, so the generators see the new position within the
            // same frame.
            player().moveTo(player().transform().position() + glm::vec3(0, 0, 20));
            step();
        }
        ASSERT_GE(main_.handovers.size(), count);
    }

    [[nodiscard]] bool isHuge(const RecordingMainGenerator::Handover& h) const {
        return h.destroyable->GetGameObject()->name() == "Wall";
    }

    RecordingMainGenerator main_;
};

// ---- Pace ------------------------------------------------------------------------------------

struct PaceCase {
    Kind kind;
    int level;
    double covered; // share of the level's distance covered
    double rate;    // expected seconds between hand-overs
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PaceCase. Without it a failing case would be reported as raw bytes.
void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << kindName(c.kind) << " level " << c.level << " at " << c.covered << ": " << c.rate << " s";
}

// Kept apart from RoadGeneratorTest so that the plain TEST_F tests run once each, without a
// parameter.
class PaceTable : public RoadGeneratorTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTable, TheWaitAfterEachHandOverFollowsTheLevelAndTheShareCovered) {
    const PaceCase& c = GetParam();
    loadScene();
    player().moveTo({0, 0, 1});
    // A barrier waits until its predecessor has been cloned, so without this the barrier cases
    // would never get past their first hand-over.
    main_.cloneAtOnce = true;
    auto generator = make(c.kind, c.level);
    // Raised before the start, so that the first rate the generator computes already uses this
    // share of the distance.
    controller().DistanceChangedObservable().raise(static_cast<int>(c.covered * kTotal), kTotal);
    generator->StartGenerating();
    // Four hand-overs give one free gap and two at the full rate. They also end before the first
    // huge barrier, which would be the fifth.
    runUntil(4);
    // The first wait is 0 (the rate is computed only after the first hand-over; a barrier still
    // waits for 500 units of travel), then the rate. A wait in game time ends on the first frame
    // at or after it, and a used-up cursor costs a frame, so a gap may run up to three frames over.
    const auto& h = main_.handovers;
    if (c.kind != Kind::Barrier) {
        EXPECT_LE(h[1].time - h[0].time, 2 * kFrame + 1e-6);
    }
    // Starts at 2 because the gap before hand-over 1 has no rate in it. For barriers the 26 frames
    // of travel run alongside the wait and are over before even the shortest rate of 1.1 s, so the
    // rate decides the gap.
    for (std::size_t i = 2; i < 4; ++i) {
        const double gap = h[i].time - h[i - 1].time;
        EXPECT_GE(gap, c.rate - 1e-6) << kindName(c.kind) << " gap " << i;
        EXPECT_LE(gap, c.rate + 3 * kFrame + 1e-6) << kindName(c.kind) << " gap " << i;
    }
}

// Worked cases: a level 10 barrier at 0.65 has tier 1, so 1 + 1/10 = 1.1 s; a level 3 fighting
// enemy at 0.3 has tier 3, so 5 + 3/3 = 6 s. The shares 0.2, 0.4, 0.6, 0.7 and 0.8 sit on the
// bounds and still take the tier below them. Level 14 must give 1.1 s as well; dividing by 14
// would give about 1.07 s and fall short of the expected gap.
INSTANTIATE_TEST_SUITE_P(
    Tiers, PaceTable,
    ::testing::Values(
        // Barriers: 1 + tier / level, tiers 4 3 2 1 3 4 by share covered (bounds inclusive).
        PaceCase{Kind::Barrier, 1, 0.1, 5}, PaceCase{Kind::Barrier, 1, 0.2, 5},
        PaceCase{Kind::Barrier, 1, 0.3, 4}, PaceCase{Kind::Barrier, 1, 0.5, 3},
        PaceCase{Kind::Barrier, 1, 0.7, 2}, PaceCase{Kind::Barrier, 1, 0.75, 4},
        PaceCase{Kind::Barrier, 1, 0.85, 5}, PaceCase{Kind::Barrier, 10, 0.1, 1.4},
        PaceCase{Kind::Barrier, 10, 0.4, 1.3}, PaceCase{Kind::Barrier, 10, 0.6, 1.2},
        PaceCase{Kind::Barrier, 10, 0.65, 1.1}, PaceCase{Kind::Barrier, 10, 0.8, 1.3},
        PaceCase{Kind::Barrier, 10, 0.9, 1.4}, PaceCase{Kind::Barrier, 3, 0.3, 2},
        // Above the highest level counts as the highest.
        PaceCase{Kind::Barrier, 14, 0.65, 1.1},
        // Enemies: 0.1 + tier, whatever the level.
        PaceCase{Kind::Enemy, 1, 0.1, 0.85}, PaceCase{Kind::Enemy, 10, 0.1, 0.85},
        PaceCase{Kind::Enemy, 3, 0.3, 0.65}, PaceCase{Kind::Enemy, 10, 0.65, 0.25},
        // Fighting enemies: 5 + tier / level.
        PaceCase{Kind::FightingEnemy, 1, 0.1, 9}, PaceCase{Kind::FightingEnemy, 3, 0.3, 6},
        PaceCase{Kind::FightingEnemy, 10, 0.65, 5.1}));

// ---- Lane orders -----------------------------------------------------------------------------

TEST_F(RoadGeneratorTest, LaneOrdersTakeTurnsOverA30PassCycle) {
    loadScene();
    player().moveTo({0, 0, 1});
    EnemyGenerator enemies("LandGame/enemies", &controller(), &main_, 1);
    controller().DistanceChangedObservable().raise(65000, kTotal); // the fastest tier
    enemies.StartGenerating();

    // Odd and even visit only some of the lanes, so their passes are two and three hand-overs long
    // instead of five. The cycle is counted in passes, not in hand-overs.
    const std::vector<int> straight{0, 1, 2, 3, 4}, centre{2, 1, 3, 0, 4}, edges{4, 0, 3, 1, 2}, odd{1, 3},
        even{0, 2, 4};
    std::vector<int> expected;
    auto passes = [&](const std::vector<int>& order, int n) {
        for (int i = 0; i < n; ++i)
            expected.insert(expected.end(), order.begin(), order.end());
    };
    passes(straight, 6);
    passes(centre, 5);
    passes(edges, 5);
    passes(odd, 5);
    passes(even, 5);
    // The fixed orders fill 30 + 25 + 25 + 10 + 15 = 105 entries, so the shuffled passes begin at
    // index 105.
    const std::size_t shuffledFrom = expected.size();
    // -1 marks a place whose lane can't be foretold; the comparison below skips it, and the
    // shuffled passes are checked separately.
    expected.insert(expected.end(), 4 * 5, -1); // four shuffled passes
    passes(straight, 6);                        // and round again
    // 105 fixed, 20 shuffled and 30 straight entries make 155 hand-overs, which reaches past the
    // 30 passes and shows the cycle starting over.
    runUntil(expected.size());

    const std::vector<int> lanes = main_.lanesHandedOver();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] >= 0) {
            // Fatal on purpose: after one wrong lane the later entries would mostly be shifted too
            // and only add noise.
            ASSERT_EQ(lanes[i], expected[i]) << "hand-over " << i;
        }
    }
    for (std::size_t pass = 0; pass < 4; ++pass) {
        // Cuts out one pass of five, for example indices 115 to 119 for pass 2. Sorted, it must
        // equal the straight order, which means each lane came up exactly once.
        std::vector<int> order(lanes.begin() + static_cast<std::ptrdiff_t>(shuffledFrom + 5 * pass),
                               lanes.begin() + static_cast<std::ptrdiff_t>(shuffledFrom + 5 * pass + 5));
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, straight) << "shuffled pass " << pass;
    }
}

TEST_F(RoadGeneratorTest, ARestartBeginsAgainWithTheStraightOrderButKeepsTheCycle) {
    loadScene();
    player().moveTo({0, 0, 1});
    EnemyGenerator enemies("LandGame/enemies", &controller(), &main_, 1);
    controller().DistanceChangedObservable().raise(65000, kTotal);
    enemies.StartGenerating();
    runUntil(6 * 5 + 1); // six straight passes and the first lane of the centre order
    EXPECT_EQ(main_.handovers.back().lane, 2);

    // No frame runs between the restart and the clear, so the list below holds only what the
    // restarted generator hands over.
    enemies.StartGenerating();
    main_.handovers.clear();
    // One straight pass, then the centre order from its first lane. Had the restart reset the pass
    // count as well, a second straight pass would follow instead.
    runUntil(5 + 5);
    EXPECT_EQ(main_.lanesHandedOver(), (std::vector<int>{0, 1, 2, 3, 4, 2, 1, 3, 0, 4}));
}

// ---- Barriers --------------------------------------------------------------------------------

TEST_F(RoadGeneratorTest, AHugeBarrierOnLane2FollowsTheFirstBarrierOfEveryPassButTheFirst) {
    loadScene();
    player().moveTo({0, 0, 1});
    main_.cloneAtOnce = true;
    BarrierGenerator barriers("LandGame/barriers", "LandGame/huge Barriers", &controller(), &main_, 10);
    barriers.StartGenerating();
    stepSeconds(9.9);
    EXPECT_TRUE(main_.handovers.empty()); // the first hand-over waits 10 s
    // The passes run 3 + 4 + 4 hand-overs, and two more reach the huge barrier of the fourth pass,
    // so huge ones are due at indices 4, 8 and 12.
    runUntil(13);

    std::vector<std::string> kinds;
    for (std::size_t i = 0; i < 13; ++i) {
        const auto& h = main_.handovers[i];
        kinds.push_back(isHuge(h) ? "H" : "b");
        if (isHuge(h)) {
            EXPECT_EQ(h.lane, 2) << "hand-over " << i;
        }
    }
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"b", "b", "b", "b", "H", "b", "b", "b", "H", "b", "b", "b", "H"}));
    // Each pass through the pool hands over all three barriers.
    std::vector<std::string> firstPass;
    // The first pass has no huge barrier, so indices 0 to 2 are exactly one round of the pool. The
    // names are sorted because their order within the pass is not checked.
    for (std::size_t i = 0; i < 3; ++i)
        firstPass.push_back(main_.handovers[i].destroyable->GetGameObject()->name());
    std::sort(firstPass.begin(), firstPass.end());
    EXPECT_EQ(firstPass, (std::vector<std::string>{"BarrierA", "BarrierB", "BarrierC"}));
}

TEST_F(RoadGeneratorTest, ABarrierWaitsForItsPredecessorToBeClonedAnd500UnitsOfTravel) {
    loadScene();
    player().moveTo({0, 0, 1});
    BarrierGenerator barriers("LandGame/barriers", "LandGame/huge Barriers", &controller(), &main_, 10);
    barriers.StartGenerating();
    // cloneAtOnce is left unset here, so nothing reports the first barrier as cloned and the
    // second one has to hold back.
    stepSeconds(40);
    ASSERT_EQ(main_.handovers.size(), 1u); // still queued, however long

    player().moveTo({0, 0, 1000});
    // Travel is measured from where the player is at this call, not from z 1 where the barrier was
    // handed over.
    main_.handovers[0].after(nullptr); // cloned now, with the player at z 1000
    // Uses up the timed wait, at most 1.4 s at level 10, so that only the distance still holds the
    // next barrier back.
    stepSeconds(5);
    player().moveTo({0, 0, 1500});
    stepSeconds(1);
    EXPECT_EQ(main_.handovers.size(), 1u); // exactly 500 units is not enough
    player().moveTo({0, 0, 1500.5f});
    step(2);
    EXPECT_EQ(main_.handovers.size(), 2u);
}

// ---- Stopping --------------------------------------------------------------------------------

TEST_F(RoadGeneratorTest, GeneratorsStopAndUnsubscribeAt1000Remaining) {
    loadScene();
    player().moveTo({0, 0, 1});
    auto& distance = controller().DistanceChangedObservable();
    EnemyGenerator enemies("LandGame/enemies", &controller(), &main_, 1);
    enemies.StartGenerating();
    // Compared as a difference, since others may be subscribed to the same event.
    const std::size_t subscribed = distance.size();

    distance.raise(kTotal - 1001, kTotal);
    stepSeconds(3);
    const std::size_t made = main_.handovers.size();
    // The first two enemies come without a wait, so only a third one shows that the pace is
    // running.
    EXPECT_GT(made, 2u);
    stepSeconds(3);
    EXPECT_GT(main_.handovers.size(), made); // 1001 left: still generating

    distance.raise(kTotal - 1000, kTotal);
    // Checked before any frame runs: the generator must unsubscribe while the event is still being
    // raised.
    EXPECT_EQ(distance.size(), subscribed - 1);
    const std::size_t stopped = main_.handovers.size();
    stepSeconds(5);
    EXPECT_EQ(main_.handovers.size(), stopped);
}

TEST_F(RoadGeneratorTest, TheFirstTwoEnemiesComeWithoutGameTimePassing) {
    loadScene();
    engine().clock().timeScale = 0;
    EnemyGenerator enemies("LandGame/enemies", &controller(), &main_, 1);
    FightingEnemyGenerator fighters("LandGame/fighting Enemies", &controller(), &main_, 1);
    enemies.StartGenerating();
    fighters.StartGenerating();
    step(200);
    // Two from each generator. The third would wait for its rate, and at time scale 0 that wait
    // never ends however many frames pass.
    ASSERT_EQ(main_.handovers.size(), 4u);
    for (const auto& h : main_.handovers)
        EXPECT_EQ(h.time, 0);
}

TEST_F(RoadGeneratorTest, AGeneratorGoneBeforeTheControllerLeavesNothingBehind) {
    loadScene();
    player().moveTo({0, 0, 1});
    const std::size_t routines = engine().routineCount();
    {
        EnemyGenerator enemies("LandGame/enemies", &controller(), &main_, 1);
        BarrierGenerator barriers("LandGame/barriers", "LandGame/huge Barriers", &controller(), &main_, 1);
        enemies.StartGenerating();
        barriers.StartGenerating();
        step(3);
    }
    // The scope has ended, so both destructors must have stopped the routines they started.
    EXPECT_EQ(engine().routineCount(), routines);
    const std::size_t made = main_.handovers.size();
    controller().DistanceChangedObservable().raise(kTotal - 500, kTotal); // would stop and unsubscribe them
    stepSeconds(20);
    EXPECT_EQ(main_.handovers.size(), made);
}

TEST_F(RoadGeneratorTest, TemplatesWithoutTheContractAreLeftOutOfThePool) {
    writeTemplate("LandGame/enemies/bare", R"({"name": "Bare"})");
    loadScene();
    EnemyGenerator enemies("LandGame/enemies", &controller(), &main_, 1);
    enemies.StartGenerating();
    step(100);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(main_.handovers.empty());
    for (const auto& h : main_.handovers)
        EXPECT_EQ(h.destroyable->GetGameObject()->name(), "Car");

    // An empty pool hands over nothing (and says so in the log) instead of failing.
    RecordingMainGenerator none;
    // Has a recorder of its own because the first generator is still running and would add its
    // cars to a shared one.
    EnemyGenerator empty("LandGame/no such folder", &controller(), &none, 1);
    empty.StartGenerating();
    step(100);
    EXPECT_TRUE(none.handovers.empty());
    // Levels start at 1. Zero is refused on construction, even for enemies, whose pace does not
    // depend on the level.
    EXPECT_THROW(EnemyGenerator("LandGame/enemies", &controller(), &none, 0), std::invalid_argument);
}

} // namespace
