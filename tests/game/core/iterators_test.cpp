/*
 * Exercises the iterators and the factory that makes them. The factory holds optional data and
 * hands out iterators over their own copies: straight, shuffled, odd or even positions, centre
 * first or edges first. One typed suite runs the same cursor rules on the straight and the
 * shuffling kind, and separate tests pin what differs between them. In the shuffling kind, setting
 * data and Reset both draw from the engine's shared random generator, so the test that predicts an
 * order depends on the exact sequence of calls.
 */
#include "Structure/CoreLayer/Iterators/IteratorFactory.h"
#include "Structure/CoreLayer/Iterators/ShufflingIterator.h"
#include "Structure/CoreLayer/Iterators/StraightIterator.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Structure::CoreLayer::Iterators::IIterator;
using Structure::CoreLayer::Iterators::IteratorFactory;
using Structure::CoreLayer::Iterators::ShufflingIterator;
using Structure::CoreLayer::Iterators::StraightIterator;

// Gives 0 to n - 1, so each value equals its own index and an expected list can be read as a list
// of positions. n must not be negative, as it is cast to an unsigned size; 0 gives an empty
// vector.
std::vector<int> positions(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

/// Everything GetNext yields from where the cursor stands.
template <class T>
std::vector<T> drain(IIterator<T>& it) {
    // Leaves the cursor at the end, so a second call yields nothing until Reset. After part of the
    // array has been read, only the rest is returned.
    std::vector<T> out;
    while (it.HasNext())
        out.push_back(it.GetNext());
    return out;
}

// Centre-out and edges-in orders for every lane count the game uses and beyond.
struct OrderCase {
    int n;
    std::vector<int> center;
    std::vector<int> edges;
};

class ReorderingTable : public ::testing::TestWithParam<OrderCase> {};

// Data is compared before the drain as well, which shows that the centre-first iterator stores its
// elements already rearranged and then simply walks them.
TEST_P(ReorderingTable, FactoryYieldsThePositionsInTableOrder) {
    const OrderCase& c = GetParam();
    IteratorFactory<int> factory;
    factory.Data = positions(c.n);

    auto center = factory.CreateStartingFromCenter();
    auto edges = factory.CreateStartingFromEdges();
    EXPECT_EQ(center->Data(), c.center);
    EXPECT_EQ(drain(*center), c.center);
    EXPECT_EQ(drain(*edges), c.edges);
}

// The centre order starts at n / 2 and alternates left then right: for n = 4 that is 2, 1, 3, 0.
// The edge order starts at the last position and alternates with the first: 3, 0, 2, 1. One is not
// the reverse of the other, so both are listed.
INSTANTIATE_TEST_SUITE_P(Lengths, ReorderingTable,
                         ::testing::Values(OrderCase{0, {}, {}}, OrderCase{1, {0}, {0}},
                                           OrderCase{2, {1, 0}, {1, 0}}, OrderCase{3, {1, 0, 2}, {2, 0, 1}},
                                           OrderCase{4, {2, 1, 3, 0}, {3, 0, 2, 1}},
                                           OrderCase{5, {2, 1, 3, 0, 4}, {4, 0, 3, 1, 2}},
                                           OrderCase{6, {3, 2, 4, 1, 5, 0}, {5, 0, 4, 1, 3, 2}}),
                         [](const auto& info) { return "n" + std::to_string(info.param.n); });

TEST(IteratorFactory, ReordersElementsByPositionNotByValue) {
    // Position i holds 10 + i, so an iterator that returned indices instead of elements would be
    // caught at once.
    IteratorFactory<int> factory{{10, 11, 12, 13, 14}};
    EXPECT_EQ(drain(*factory.CreateEvenOnlyIterator()), (std::vector<int>{10, 12, 14}));
    EXPECT_EQ(drain(*factory.CreateOddOnlyIterator()), (std::vector<int>{11, 13}));
    EXPECT_EQ(drain(*factory.CreateStartingFromCenter()), (std::vector<int>{12, 11, 13, 10, 14}));
    EXPECT_EQ(drain(*factory.CreateStartingFromEdges()), (std::vector<int>{14, 10, 13, 11, 12}));
    EXPECT_EQ(drain(*factory.CreateStraightIterator()), (std::vector<int>{10, 11, 12, 13, 14}));

    // Values whose parity disagrees with their position.
    factory.Data = std::vector<int>{9, 4, 7, 2};
    // Choosing by value would give 4 and 2 here. Positions 0 and 2 hold 9 and 7.
    EXPECT_EQ(drain(*factory.CreateEvenOnlyIterator()), (std::vector<int>{9, 7}));
    EXPECT_EQ(drain(*factory.CreateOddOnlyIterator()), (std::vector<int>{4, 2}));

    // A single element has no odd position. The result is an iterator with nothing to yield, not
    // an error, unlike the case of absent data.
    factory.Data = std::vector<int>{7};
    EXPECT_FALSE(factory.CreateOddOnlyIterator()->HasNext());
    EXPECT_EQ(drain(*factory.CreateEvenOnlyIterator()), (std::vector<int>{7}));
}

TEST(IteratorFactory, IteratorsKeepTheirOwnCopy) {
    IteratorFactory<std::string> factory{{"a", "b", "c"}};
    // All three are made before the factory's data changes, so each would show the change if it
    // referred to that data instead of copying it.
    auto straight = factory.CreateStraightIterator();
    auto shuffled = factory.CreateShufflingIterator();
    auto centre = factory.CreateStartingFromCenter();

    (*factory.Data)[0] = "changed";
    factory.Data->push_back("d");

    EXPECT_EQ(drain(*straight), (std::vector<std::string>{"a", "b", "c"}));
    // The order of a shuffled walk is not known, so the elements are sorted and only the content
    // is compared.
    std::vector<std::string> seen = drain(*shuffled);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(drain(*centre), (std::vector<std::string>{"b", "a", "c"}));
    // Iterators made afterwards see the change.
    EXPECT_EQ(drain(*factory.CreateStraightIterator()), (std::vector<std::string>{"changed", "b", "c", "d"}));
}

// The straight and shuffling iterators can be created empty and given data later. The other four
// have to rearrange or filter the elements while being made, so the factory itself throws.
TEST(IteratorFactory, WithoutDataOnlyTheTwoPlainIteratorsCanBeMade) {
    IteratorFactory<int> factory;
    auto straight = factory.CreateStraightIterator();
    auto shuffled = factory.CreateShufflingIterator();
    // They have no array: using it is reported, not read.
    EXPECT_THROW((void)straight->HasNext(), std::logic_error);
    EXPECT_THROW((void)shuffled->HasNext(), std::logic_error);

    EXPECT_THROW(factory.CreateOddOnlyIterator(), std::logic_error);
    EXPECT_THROW(factory.CreateEvenOnlyIterator(), std::logic_error);
    EXPECT_THROW(factory.CreateStartingFromCenter(), std::logic_error);
    EXPECT_THROW(factory.CreateStartingFromEdges(), std::logic_error);
}

// The same cursor rules for both kinds; the straight one also pins the order.
template <class I>
class CursorRules : public ::testing::Test {};
using CursorKinds = ::testing::Types<StraightIterator<int>, ShufflingIterator<int>>;
TYPED_TEST_SUITE(CursorRules, CursorKinds);

TYPED_TEST(CursorRules, WalksForwardAndBackWithinTheArray) {
    TypeParam it;
    it.Data(std::vector<int>{1, 2, 3});
    // Read after the data is set, because the shuffling kind has already mixed its copy by then.
    // Comparing with this order lets one test serve both kinds.
    const std::vector<int> order = it.Data();

    EXPECT_FALSE(it.HasPrevious());
    EXPECT_TRUE(it.HasNext());
    EXPECT_THROW(it.GetPrevious(), std::out_of_range);
    EXPECT_EQ(it.GetNext(), order[0]);
    // The cursor rests on the element returned last, and previous means the one before it. After
    // one GetNext it rests on order[0], so there is nothing to go back to.
    EXPECT_FALSE(it.HasPrevious());
    EXPECT_EQ(it.GetNext(), order[1]);
    EXPECT_TRUE(it.HasPrevious());
    EXPECT_EQ(it.GetPrevious(), order[0]);
    EXPECT_FALSE(it.HasPrevious());
    EXPECT_THROW(it.GetPrevious(), std::out_of_range);

    // GetPrevious moved the cursor back to order[0], so this returns order[1] a second time.
    EXPECT_EQ(it.GetNext(), order[1]);
    EXPECT_EQ(it.GetNext(), order[2]);
    EXPECT_FALSE(it.HasNext());
    // A failed GetNext leaves the cursor where it was.
    EXPECT_THROW(it.GetNext(), std::out_of_range);
    EXPECT_THROW(it.GetNext(), std::out_of_range);
    // The cursor still rests on order[2] after both failures. Had they advanced it, this would
    // return something other than order[1].
    EXPECT_EQ(it.GetPrevious(), order[1]);
}

TYPED_TEST(CursorRules, SettingDataCopiesAndKeepsTheCursor) {
    TypeParam it;
    // Equal elements make the comparison independent of any shuffle.
    std::vector<int> source{5, 5, 5};
    it.Data(source);
    source[0] = 9;
    source.push_back(9);
    EXPECT_EQ(it.Data(), (std::vector<int>{5, 5, 5}));

    EXPECT_EQ(it.GetNext(), 5);
    it.Data(nullptr); // ignored: the array and the cursor stay
    EXPECT_EQ(it.Data(), (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(drain(it).size(), 2U);

    // A new array does not move the cursor: it stands after the first two positions.
    it.Reset();
    it.GetNext();
    it.GetNext();
    // Two of the four new positions count as already passed, so two remain.
    it.Data(std::vector<int>{7, 7, 7, 7});
    EXPECT_EQ(drain(it).size(), 2U);
}

// A missing array is an error for reading and for moving, but HasPrevious answers false and Reset
// does nothing visible. Setting null on a fresh iterator leaves it without an array.
TYPED_TEST(CursorRules, MissingArrayIsReportedNotRead) {
    TypeParam it;
    EXPECT_THROW((void)it.HasNext(), std::logic_error);
    EXPECT_THROW(it.GetNext(), std::logic_error);
    EXPECT_THROW(it.GetPrevious(), std::logic_error);
    EXPECT_THROW(it.Data(), std::logic_error);
    EXPECT_FALSE(it.HasPrevious());
    EXPECT_NO_THROW(it.Reset());
    it.Data(nullptr);
    EXPECT_THROW((void)it.HasNext(), std::logic_error);
}

// An empty array counts as present: HasNext answers false instead of throwing, and GetNext reports
// the range. Reset must also cope with having no elements to shuffle.
TYPED_TEST(CursorRules, EmptyAndSingleElementArrays) {
    TypeParam empty;
    empty.Data(std::vector<int>{});
    EXPECT_FALSE(empty.HasNext());
    EXPECT_THROW(empty.GetNext(), std::out_of_range);
    empty.Reset();
    EXPECT_FALSE(empty.HasNext());

    TypeParam one;
    one.Data(std::vector<int>{42});
    for (int pass = 0; pass < 5; ++pass) {
        // The first pass needs no Reset; the other four do, as the only element has been used up.
        if (!one.HasNext()) one.Reset();
        EXPECT_EQ(one.GetNext(), 42);
    }
}

TEST(StraightIterator, ResetReplaysTheSameOrder) {
    StraightIterator<int> it;
    it.Data(std::vector<int>{3, 1, 2});
    EXPECT_EQ(drain(it), (std::vector<int>{3, 1, 2}));
    it.Reset();
    EXPECT_FALSE(it.HasPrevious());
    EXPECT_EQ(drain(it), (std::vector<int>{3, 1, 2}));
}

TEST(ShufflingIterator, EveryPassVisitsEachElementOnceInAFreshOrder) {
    ShufflingIterator<int> it;
    it.Data(positions(8));
    std::vector<std::vector<int>> passes;
    for (int pass = 0; pass < 20; ++pass) {
        std::vector<int> seen;
        for (int i = 0; i < 8; ++i) {
            // Resets only when the array is used up, so the reshuffle falls on the first step of
            // each pass after the first. Resetting again mid-pass would repeat or drop elements.
            if (!it.HasNext()) it.Reset();
            seen.push_back(it.GetNext());
        }
        // Data reads the array itself, in the order being walked.
        EXPECT_EQ(seen, it.Data());
        // Stored before the sort below, which would otherwise make all passes look alike.
        passes.push_back(seen);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, positions(8)) << "pass " << pass;
    }
    // 20 passes over 8! orders: all equal only if Reset does not reshuffle.
    EXPECT_NE(std::count(passes.begin(), passes.end(), passes.front()), 20);
}

TEST(ShufflingIterator, SwapsEachPositionWithADrawOverTheWholeArray) {
    constexpr std::uint64_t kSeed = 20240607;
    constexpr int n = 6;
    // The draws the shuffle will make: n for the copy on set, n more for the Reset.
    engine::Random::seed(kSeed);
    std::vector<int> draws;
    for (int i = 0; i < 2 * n; ++i)
        draws.push_back(engine::Random::Range(0, n));
    std::vector<int> expected = positions(n);
    // Replays the shuffle: position i is swapped with the position drawn for it, in ascending
    // order, on an array already changed by earlier swaps. Pass 0 uses draws 0 to 5 and pass 1
    // uses 6 to 11.
    auto apply = [&](int pass) {
        for (int i = 0; i < n; ++i)
            std::swap(expected[std::size_t(i)], expected[std::size_t(draws[std::size_t(pass * n + i)])]);
    };

    engine::Random::seed(kSeed);
    ShufflingIterator<int> it;
    it.Data(positions(n));
    apply(0);
    EXPECT_EQ(it.Data(), expected);
    // A reshuffle starts from the current order.
    it.Reset();
    apply(1);
    EXPECT_EQ(it.Data(), expected);
}

// Copying the array copies the shared pointers, so the iterator hands out the same object,
// compared here by address.
TEST(Iterators, ReferenceElementsAreSharedNotCloned) {
    auto a = std::make_shared<int>(1);
    IteratorFactory<std::shared_ptr<int>> factory{{a}};
    auto it = factory.CreateStraightIterator();
    EXPECT_EQ(it->GetNext().get(), a.get());
}

} // namespace
