/*
 * Checks how a RunState keeps one object per type and how code finds the run state at work.
 * Objects are put in with emplace and read with find, which gives null for a lack, or get, which
 * throws; they end newest first. A RunStateScope or an engine puts a run state at work, and the
 * newest one is found. The tests share that process-wide state, so each must leave nothing at work
 * when it ends.
 */
#include "engine/Engine.h"
#include "engine/RunState.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::RunState;
using engine::RunStateScope;

struct Counter {
    int value = 0;
};

/// Records, as it ends, its name and which of the probes are still found in the run state at work.
struct Ending {
    std::string name;
    // Borrowed: the journal must outlive the probe, so the tests declare it before the run state
    // that holds the probes.
    std::vector<std::string>* journal;
    Ending(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    ~Ending();
};
// First and Second differ only in type, which is enough to give each its own slot.
struct First : Ending {
    using Ending::Ending;
};
struct Second : Ending {
    using Ending::Ending;
};

Ending::~Ending() {
    // atWork() throws when nothing is at work, and an exception leaving a destructor ends the
    // process, so probes may end only while a run state is at work.
    RunState& at = RunState::atWork();
    journal->push_back(name + (at.find<First>() != nullptr ? " sees first" : "") +
                       (at.find<Second>() != nullptr ? " sees second" : ""));
}

TEST(RunStateSlots, HoldOneObjectPerTypeAndNameTheTypeTheyLack) {
    RunState state;
    EXPECT_EQ(state.find<Counter>(), nullptr);
    try {
        (void)state.get<Counter>();
        FAIL() << "a missing slot was given";
    } catch (const std::logic_error& e) {
        // The spelling of a type name differs between compilers, so the message is searched for
        // what typeid gives here.
        EXPECT_NE(std::string(e.what()).find(typeid(Counter).name()), std::string::npos) << e.what();
    }
    state.emplace<Counter>().value = 3;
    EXPECT_EQ(state.get<Counter>().value, 3);
    EXPECT_EQ(state.find<Counter>(), &state.get<Counter>());
    EXPECT_THROW(state.emplace<Counter>(), std::logic_error);
    EXPECT_EQ(state.get<Counter>().value, 3) << "a refused emplace leaves the slot as it was";
}

TEST(RunStateSlots, EndTheLastMadeFirstWhileStillFoundAtWork) {
    std::vector<std::string> journal;
    {
        RunState state; // not at work by itself: ending puts it at work
        state.emplace<First>("first", &journal);
        state.emplace<Second>("second", &journal);
    }
    // Second was made last and ends first, with both slots still found, its own included. By the
    // time First ends, the slot of Second is empty.
    EXPECT_EQ(journal, (std::vector<std::string>{"second sees first sees second", "first sees first"}));

    journal.clear();
    RunState state;
    state.emplace<First>("first", &journal);
    state.clear();
    EXPECT_EQ(journal, std::vector<std::string>{"first sees first"});
    EXPECT_EQ(state.find<First>(), nullptr);
    state.emplace<First>("again", &journal); // a cleared run state is composed afresh
    EXPECT_NE(state.find<First>(), nullptr);
    state.clear();
}

TEST(RunStateAtWork, IsTheNewestScopeAndEachScopeTakesOnlyItselfAway) {
    EXPECT_EQ(RunState::atWorkOrNull(), nullptr);
    EXPECT_THROW(RunState::atWork(), std::logic_error);
    RunState a, b;
    // Held by pointer so that the older scope can end before the newer one, which plain block
    // scopes cannot do.
    auto first = std::make_unique<RunStateScope>(a);
    auto second = std::make_unique<RunStateScope>(b);
    EXPECT_EQ(&RunState::atWork(), &b);
    first.reset(); // out of order: b stays at work
    EXPECT_EQ(&RunState::atWork(), &b);
    second.reset();
    EXPECT_EQ(RunState::atWorkOrNull(), nullptr);
}

TEST(RunStateAtWork, AnEngineJoinsTheRunStateAtWorkAndKeepsItAlive) {
    auto owned = std::make_shared<RunState>();
    owned->emplace<Counter>().value = 7;
    std::unique_ptr<engine::Engine> joined;
    {
        // This scope ends before the checks below, so from then on only the engine can be keeping
        // the run state at work.
        const RunStateScope scope(*owned);
        joined = std::make_unique<engine::Engine>(engine::Engine::Options{ROADBLITZ_TEST_DATA_DIR});
    }
    EXPECT_EQ(&joined->runState(), owned.get());
    // Watches without owning: once owned is reset the engine's share is the only one left, and
    // expiry after joined.reset() shows that it was given up.
    std::weak_ptr<RunState> watch = owned;
    owned.reset();
    ASSERT_FALSE(watch.expired()) << "the engine shares the run state it joined";
    EXPECT_EQ(RunState::atWork().get<Counter>().value, 7) << "the engine puts its run state at work";
    joined.reset();
    EXPECT_TRUE(watch.expired());

    // With none at work, an engine starts an empty run state of its own.
    engine::Engine alone(engine::Engine::Options{ROADBLITZ_TEST_DATA_DIR});
    EXPECT_EQ(alone.runState().find<Counter>(), nullptr);
}

/// Reads the counter of the run state at work on every frame.
class CounterReader : public engine::Component {
public:
    std::vector<int> seen;
    void onUpdate() override { seen.push_back(RunState::atWork().get<Counter>().value); }
};

TEST(RunStateAtWork, AFrameReadsTheRunStateOfTheEngineRunningIt) {
    engine::Engine older(engine::Engine::Options{ROADBLITZ_TEST_DATA_DIR});
    older.runState().emplace<Counter>().value = 1;
    auto& reader = older.createObject("reader").addComponent<CounterReader>();
    engine::Engine newer(engine::Engine::Options{ROADBLITZ_TEST_DATA_DIR});
    ASSERT_NE(&newer.runState(), &older.runState()) << "an engine never joins another engine's own run";
    newer.runState().emplace<Counter>().value = 2;

    EXPECT_EQ(RunState::atWork().get<Counter>().value, 2) << "between frames the newest engine's is at work";
    older.frame(1.0 / 60);
    older.frame(1.0 / 60);
    // Both frames read 1 although 2 was at work before them, so frame() puts its own engine's run
    // state at work while it runs. The next check reads 2 again, so it also puts the former one
    // back.
    EXPECT_EQ(reader.seen, (std::vector<int>{1, 1}));
    EXPECT_EQ(RunState::atWork().get<Counter>().value, 2);
}

} // namespace
