#include "engine/Callback.h"
#include "engine/Engine.h"
#include "engine/Ref.h"

#include <gtest/gtest.h>

// These tests read handles after their targets were freed on purpose; the handle answers from its
// lifetime token, but the optimiser's use-after-free warning cannot see that.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

#include <string>
#include <vector>

namespace {

using engine::Callback;
using engine::CallbackList;

struct Recorder : engine::Trackable {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void hit() { log->push_back(name); }
    void hitValue(int v) { log->push_back(name + std::to_string(v)); }
    void other() { log->push_back(name + "!"); }
};

TEST(CallbackList, RemoveTakesOutTheLastEqualEntryOnly) {
    std::vector<std::string> log;
    Recorder a, b;
    a.log = b.log = &log;
    a.name = "a";
    b.name = "b";
    CallbackList<> list;
    list.add({&a, &Recorder::hit});
    list.add({&b, &Recorder::hit});
    list.add({&a, &Recorder::hit});
    list.add({&a, &Recorder::other});

    EXPECT_TRUE(list.remove({&a, &Recorder::hit}));
    list.raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a!"}));

    // Same receiver, other operation, or same operation, other receiver: not equal.
    EXPECT_FALSE(list.remove({&b, &Recorder::other}));
    EXPECT_TRUE(list.remove({&a, &Recorder::other}));
    EXPECT_TRUE(list.remove({&a, &Recorder::hit}));
    EXPECT_TRUE(list.remove({&b, &Recorder::hit}));
    EXPECT_FALSE(list.remove({&b, &Recorder::hit}));
    EXPECT_TRUE(list.empty());
}

TEST(CallbackList, RaiseWorksOnTheListAsItStoodWhenTheRaiseBegan) {
    std::vector<std::string> log;
    Recorder a, b;
    a.log = b.log = &log;
    a.name = "a";
    b.name = "b";
    CallbackList<int> list;
    // The first entry removes the second and adds a third: neither change counts for this raise.
    list.add(Callback<int>::lambda([&](int) {
        list.remove({&b, &Recorder::hitValue});
        list.add({&a, &Recorder::hitValue});
        log.push_back("first");
    }));
    list.add({&b, &Recorder::hitValue});
    list.raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "b1"}));
    log.clear();
    list.raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "a2"})); // the second "a" counts from the next raise
}

TEST(CallbackList, NeverCallsADestroyedReceiver) {
    std::vector<std::string> log;
    CallbackList<> list(Callback<>::noop());
    auto first = std::make_unique<Recorder>();
    auto second = std::make_unique<Recorder>();
    first->log = second->log = &log;
    first->name = "first";
    second->name = "second";
    Recorder* secondRaw = second.get();
    // The first receiver destroys the second during the raise.
    list.add(Callback<>::tracked(first.get(), [&] {
        log.push_back("first");
        second.reset();
    }));
    list.add({secondRaw, &Recorder::hit});
    list.raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    first.reset();
    list.raise();
    EXPECT_EQ(log.size(), 1U);
    EXPECT_EQ(list.size(), 1U); // only the no-op is left
}

TEST(CallbackList, LambdaCopiesCompareEqualAndNothingElseDoes) {
    int n = 0;
    auto c = Callback<>::lambda([&] { ++n; });
    auto d = Callback<>::lambda([&] { ++n; });
    CallbackList<> list;
    list.add(c);
    list.add(d);
    EXPECT_TRUE(list.remove(c));
    EXPECT_FALSE(list.remove(c));
    list.raise();
    EXPECT_EQ(n, 1);
}

TEST(Ref, ReadsAbsentOnceTheTargetIsGone) {
    auto r = std::make_unique<Recorder>();
    engine::Ref<Recorder> ref(r.get());
    engine::Ref<Recorder> copy = ref;
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref.get(), r.get());
    r.reset();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(copy);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_THROW((void)*ref, engine::MissingReferenceError);
}

} // namespace
