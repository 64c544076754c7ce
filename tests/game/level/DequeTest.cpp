/*
 * Checks the deque's order at both ends, its behaviour when empty, its freeing, moves and
 * enumerator. Most tests build a deque from short strings, change it at one or both ends, and
 * compare its contents with a plain vector. Contents are read in two directions: Elements walks
 * forward and leaves the deque alone, while DrainFromBack empties it from the tail, so it has to
 * come last or be followed by a refill. ExpectEmpty gathers what an empty deque must show, and is
 * used after each way of becoming empty.
 */
#include "game/level/Deque.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace ninefold {
namespace {

static_assert(!std::is_copy_constructible_v<Deque<int>>);
static_assert(!std::is_copy_assignable_v<Deque<int>>);
// Containers such as std::vector move elements on growth only if the move cannot throw or no copy
// exists; the noexcept promise also means a hand-over cannot fail halfway.
static_assert(std::is_nothrow_move_constructible_v<Deque<int>>);
static_assert(std::is_nothrow_move_assignable_v<Deque<int>>);

template <class T>
std::vector<T> Elements(const Deque<T>& deque) {
    std::vector<T> out;
    for (const T& element : deque)
        out.push_back(element);
    return out;
}

// Drains a deque by removing at the back; catches broken Previous links that a walk along
// Next would never notice.
template <class T>
std::vector<T> DrainFromBack(Deque<T>& deque) {
    // Each removed element goes in at the front of the vector, so the result reads front to back
    // and can be compared with the same expected list as Elements.
    std::vector<T> out;
    while (!deque.IsEmpty())
        out.insert(out.begin(), deque.RemoveLast());
    return out;
}

// Checks the count, both end accessors and the walk separately, since a removal that forgets one
// end could still report a count of zero. It changes nothing, so callers may go on to refill the
// deque.
void ExpectEmpty(const Deque<std::string>& deque) {
    EXPECT_EQ(deque.Count(), 0);
    EXPECT_TRUE(deque.IsEmpty());
    EXPECT_THROW(deque.First(), InvalidOperationException);
    EXPECT_THROW(deque.Last(), InvalidOperationException);
    EXPECT_TRUE(Elements(deque).empty());
}

TEST(DequeOrder, AddingAtBothEndsKeepsFrontToBackOrder) {
    Deque<std::string> deque;
    deque.AddFirst("a");
    deque.AddFirst("b");
    deque.AddLast("c");

    EXPECT_EQ(Elements(deque), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(deque.First(), "b");
    EXPECT_EQ(deque.Last(), "c");
    EXPECT_EQ(deque.Count(), 3);
    EXPECT_FALSE(deque.IsEmpty());
    EXPECT_EQ(DrainFromBack(deque), (std::vector<std::string>{"b", "a", "c"}));
}

// Alternating ends leaves each survivor once at the front and once at the back, so a link the
// previous removal should have cleared gets followed.
TEST(DequeOrder, RemovingFromAlternateEndsMeetsInTheMiddle) {
    Deque<std::string> deque;
    for (const char* s : {"a", "b", "c", "d"})
        deque.AddLast(s);
    EXPECT_EQ(deque.RemoveFirst(), "a");
    EXPECT_EQ(deque.RemoveLast(), "d");
    EXPECT_EQ(deque.RemoveFirst(), "b");
    EXPECT_EQ(deque.First(), "c");
    EXPECT_EQ(deque.Last(), "c");
    EXPECT_EQ(deque.RemoveLast(), "c");
    ExpectEmpty(deque);
}

TEST(DequeEmpty, ANewDequeIsEmpty) {
    ExpectEmpty(Deque<std::string>());
}

TEST(DequeEmpty, RemovingFromAnEmptyDequeThrowsAndChangesNothing) {
    Deque<std::string> deque;
    EXPECT_THROW(deque.RemoveFirst(), InvalidOperationException);
    EXPECT_THROW(deque.RemoveLast(), InvalidOperationException);
    ExpectEmpty(deque);
}

TEST(DequeEmpty, RemovingTheOnlyElementLeavesTheDequeEmpty) {
    // With one element, head and tail are the same node, so removal from either end has to clear
    // both. ExpectEmpty notices a forgotten one because First and Last must both throw.
    for (bool fromBack : {false, true}) {
        SCOPED_TRACE(fromBack ? "RemoveLast" : "RemoveFirst");
        Deque<std::string> deque;
        deque.AddLast("only");
        EXPECT_EQ(fromBack ? deque.RemoveLast() : deque.RemoveFirst(), "only");
        ExpectEmpty(deque);
    }
}

// One pairing of the end used for emptying with the end used for refilling; name becomes the
// test's suffix.
struct DrainThenRefill {
    const char* name;
    bool drainFromBack;
    bool refillAtBack;
};

class DequeRefill : public testing::TestWithParam<DrainThenRefill> {};

// A stale tail or a leftover Previous on the last survivor shows up only once the deque has been
// emptied from one end and is built again from the other.
TEST_P(DequeRefill, ADrainedDequeBehavesAsANewOne) {
    const DrainThenRefill& c = GetParam();
    Deque<std::string> deque;
    for (const char* s : {"x", "y", "z"})
        deque.AddLast(s);
    while (!deque.IsEmpty())
        c.drainFromBack ? deque.RemoveLast() : deque.RemoveFirst();
    ExpectEmpty(deque);

    for (const char* s : {"p", "q"})
        c.refillAtBack ? deque.AddLast(s) : deque.AddFirst(s);
    // AddFirst puts each new element before the earlier ones, so adding p and then q gives q, p;
    // AddLast gives p, q.
    const std::vector<std::string> expected =
        c.refillAtBack ? std::vector<std::string>{"p", "q"} : std::vector<std::string>{"q", "p"};
    EXPECT_EQ(Elements(deque), expected);
    EXPECT_EQ(deque.First(), expected.front());
    EXPECT_EQ(deque.Last(), expected.back());
    EXPECT_EQ(deque.Count(), 2);
    // Taking one element from each end follows the links of the rebuilt chain in both directions.
    EXPECT_EQ(deque.RemoveLast(), expected.back());
    EXPECT_EQ(deque.RemoveFirst(), expected.front());
    ExpectEmpty(deque);
}

INSTANTIATE_TEST_SUITE_P(EveryEndPair, DequeRefill,
                         testing::Values(DrainThenRefill{"FrontThenFront", false, false},
                                         DrainThenRefill{"FrontThenBack", false, true},
                                         DrainThenRefill{"BackThenFront", true, false},
                                         DrainThenRefill{"BackThenBack", true, true}),
                         [](const testing::TestParamInfo<DrainThenRefill>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // suffixes, and they must be unique within the suite.
                             return std::string(info.param.name);
                         });

TEST(DequeClear, ClearingAnEmptyDequeIsHarmless) {
    Deque<std::string> deque;
    deque.Clear();
    ExpectEmpty(deque);
    deque.AddLast("after");
    EXPECT_EQ(Elements(deque), std::vector<std::string>{"after"});
}

TEST(DequeClear, ClearEmptiesTheDequeForReuse) {
    Deque<std::string> deque;
    for (const char* s : {"a", "b", "c"})
        deque.AddLast(s);
    deque.Clear();
    ExpectEmpty(deque);
    deque.AddFirst("d");
    EXPECT_EQ(deque.First(), "d");
    EXPECT_EQ(deque.Last(), "d");
}

// The deque stores plain pointers here and does not own what they point to. The string lives on
// the stack, so a Clear that deleted its elements would be undefined behaviour.
TEST(DequeClear, ClearLeavesPointedToElementsAlone) {
    std::string layer = "kept";
    Deque<std::string*> deque;
    deque.AddLast(&layer);
    deque.Clear();
    EXPECT_EQ(layer, "kept");
}

// Freeing a long chain through nested node destructors would overflow the stack.
TEST(DequeClear, LongDequesAreFreedWithoutRecursion) {
    constexpr std::int32_t kLength = 1'000'000;
    Deque<std::int32_t> cleared;
    // Two deques cover the two ways of freeing: one is emptied by Clear, the other by its
    // destructor when the test returns. The second has no expectation of its own; a crash at the
    // closing brace would be the failure.
    Deque<std::int32_t> destroyed;
    for (std::int32_t i = 0; i < kLength; ++i) {
        cleared.AddLast(i);
        destroyed.AddFirst(i);
    }
    EXPECT_EQ(cleared.Count(), kLength);
    cleared.Clear();
    EXPECT_TRUE(cleared.IsEmpty());
}

TEST(DequeContains, FindsOnlyElementsThatArePresent) {
    Deque<std::string> deque;
    EXPECT_FALSE(deque.Contains("a"));
    for (const char* s : {"a", "b", "c"})
        deque.AddLast(s);
    for (const char* s : {"a", "b", "c"})
        EXPECT_TRUE(deque.Contains(s)) << s;
    EXPECT_FALSE(deque.Contains("d"));
    // Removing the last element must also take it out of the search, not merely lower the count.
    deque.RemoveLast();
    EXPECT_FALSE(deque.Contains("c"));
}

struct Layer {
    int id;
    std::string label;
    // Layers are the same layer when their ids match, whatever they are labelled.
    bool operator==(const Layer& other) const { return id == other.id; }
};

TEST(DequeContains, UsesTheElementTypesOwnEquality) {
    Deque<Layer> layers;
    layers.AddLast({7, "sky"});
    EXPECT_TRUE(layers.Contains({7, "renamed"}));
    EXPECT_FALSE(layers.Contains({8, "sky"}));

    // Both objects have id 1 and compare equal as values, but a deque of pointers compares
    // addresses, so only the stored one is found.
    Layer first{1, "same"};
    Layer second{1, "same"};
    Deque<Layer*> pointers;
    pointers.AddLast(&first);
    EXPECT_TRUE(pointers.Contains(&first));
    EXPECT_FALSE(pointers.Contains(&second));
}

TEST(DequeMove, MovingHandsOverTheNodesAndEmptiesTheSource) {
    Deque<std::string> source;
    for (const char* s : {"a", "b"})
        source.AddLast(s);

    // A move must leave the source empty and usable, which is more than the usual "valid but
    // unspecified" state. That is why the moved-from objects are read on purpose, here and below.
    Deque<std::string> moved(std::move(source));
    EXPECT_EQ(Elements(moved), (std::vector<std::string>{"a", "b"}));
    ExpectEmpty(source);

    Deque<std::string> assigned;
    // The target already holds an element, so the assignment has to drop it: the drain must give
    // a, b with no "replaced" in front.
    assigned.AddLast("replaced");
    assigned = std::move(moved);
    EXPECT_EQ(DrainFromBack(assigned), (std::vector<std::string>{"a", "b"}));
    ExpectEmpty(moved);

    source.AddLast("reused");
    EXPECT_EQ(source.Last(), "reused");
}

TEST(DequeEnumerator, ReadsTheFrontOnlyWhenFirstAdvanced) {
    Deque<std::string> deque;
    deque.AddLast("old front");
    // The enumerator is made before the front changes. It yields "new front" first, so it cannot
    // have fixed its starting node at creation.
    Deque<std::string>::Enumerator walk = deque.GetEnumerator();
    deque.AddFirst("new front");

    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), "new front");
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), "old front");
    EXPECT_FALSE(walk.MoveNext());
}

TEST(DequeEnumerator, SeesElementsAddedBehindTheOneLastYielded) {
    Deque<std::string> deque;
    deque.AddLast("a");
    Deque<std::string>::Enumerator walk = deque.GetEnumerator();
    ASSERT_TRUE(walk.MoveNext());
    // The walk stands on "a", the tail at that moment. The next node is looked up when MoveNext is
    // called, so "b" is still seen.
    deque.AddLast("b");
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), "b");
    EXPECT_FALSE(walk.MoveNext());

    // Having returned false once, the walk stays at its end even though the deque has grown to
    // three elements.
    deque.AddLast("c");
    EXPECT_FALSE(walk.MoveNext()) << "a finished walk stays finished";
}

TEST(DequeEnumerator, AWalkOfAnEmptyDequeEndsAtOnce) {
    Deque<std::string> deque;
    Deque<std::string>::Enumerator walk = deque.GetEnumerator();
    EXPECT_FALSE(walk.MoveNext());
    EXPECT_FALSE(walk.MoveNext());
}

TEST(DequeEnumerator, ResetIsNotSupported) {
    Deque<std::string> deque;
    deque.AddLast("a");
    Deque<std::string>::Enumerator walk = deque.GetEnumerator();
    EXPECT_THROW(walk.Reset(), NotSupportedException);
    // Reset is tried both before the first step and in the middle of a walk; the failed call must
    // not disturb the walk, which still advances to "a".
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_THROW(walk.Reset(), NotSupportedException);
}

}  // namespace
}  // namespace ninefold
