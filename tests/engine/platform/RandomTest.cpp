/*
 * Pins down the random number sources at three levels: the raw 32-bit generator, its mapping to a
 * unit float, and the two drawing classes built for game code. Exact sequences are checked where
 * the output is fixed; spread is checked with counts and tolerances. Seeds are set except where
 * differing unseeded generators are the point, so most failures repeat from run to run. Paired
 * generators must receive the same calls in the same order to stay comparable.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace nf {
namespace {

TEST(Pcg32Test, MatchesThePublishedReferenceSequence) {
    // The first outputs of the reference implementation seeded with state 42, stream 54.
    Pcg32 generator(42, 54);
    for (const uint32_t expected :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
        EXPECT_EQ(generator.Next(), expected);
    }
}

TEST(Pcg32Test, BelowIsEvenAcrossASmallBound) {
    Pcg32 generator(7, 1);
    std::vector<int> counts(6);
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i)
        ++counts.at(generator.Below(6));
    // Each of the six counts should be near 10000 and may be off by 500, a twentieth.
    for (const int count : counts) {
        EXPECT_NEAR(count, kDraws / 6, kDraws / 6 / 20);
    }
    EXPECT_EQ(generator.Below(0), 0u);
    EXPECT_EQ(generator.Below(1), 0u);
}

TEST(UnitFloatTest, ReachesBothEndsAndStaysBetween) {
    EXPECT_EQ(UnitFloat(0), 0.0f);
    EXPECT_EQ(UnitFloat(0xffffffffu), 1.0f);
    // These neighbours straddle the midpoint. A plain conversion to float would round both to 2^31
    // and make them equal, so the mapping has to keep them apart.
    EXPECT_LT(UnitFloat(0x7fffffffu), UnitFloat(0x80000000u));
    EXPECT_GT(UnitFloat(0x100u), 0.0f);
    EXPECT_LT(UnitFloat(0xfffffeffu), 1.0f);
}

TEST(RandomTest, IntegerRangesIncludeTheMinimumAndExcludeTheMaximum) {
    Random random(1);
    std::map<int, int> seen;
    for (int i = 0; i < 10000; ++i)
        ++seen[random.Range(-2, 3)];
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.begin()->first, -2);
    EXPECT_EQ(seen.rbegin()->first, 2);

    for (int i = 0; i < 1000; ++i) {
        // This span is 2^32 - 1, too wide for an int, so computing max - min in int would
        // overflow.
        const int wide = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(RandomTest, FloatRangesStayWithinBothEnds) {
    Random random(2);
    // Both start outside the expected interval, on the far side, so the first draw replaces them.
    float lowest = 2.0f;
    float highest = -1.0f;
    for (int i = 0; i < 100000; ++i) {
        const float value = random.Value();
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const float ranged = random.Range(-3.5f, 8.25f);
        ASSERT_GE(ranged, -3.5f);
        ASSERT_LE(ranged, 8.25f);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    // Spread over the whole interval, not bunched.
    EXPECT_LT(lowest, 0.001f);
    // Among 100000 even draws, missing the top thousandth altogether has odds of about e^-100.
    EXPECT_GT(highest, 0.999f);
}

TEST(RandomTest, DegenerateRangesGiveTheMinimum) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(4, 5), 4);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    const float reversed = random.Range(4.0f, 1.0f);
    EXPECT_GE(reversed, 1.0f);
    EXPECT_LE(reversed, 4.0f);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    Random a(99);
    Random b(12345);
    b.Seed(99);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
        ASSERT_EQ(a.Value(), b.Value());
    }
    Random c(100);
    int same = 0;
    for (int i = 0; i < 100; ++i)
        same += a.Range(0, 1000000) == c.Range(0, 1000000) ? 1 : 0;
    EXPECT_LT(same, 5);
}

TEST(RandomTest, FedValuesComeFirstWithinTheirRangeThenTheSequenceGoesOnUntouched) {
    Random fed(7);
    Random plain(7);
    // Fed values are clamped, not scaled: 0.15 passes as it is, 2.0 becomes 1.01 and -1.0 becomes
    // 0.1. Using them up must not advance the generator, so the later draws match the unfed twin.
    fed.Feed({0.15f, 2.0f, -1.0f});
    EXPECT_EQ(fed.Range(0.01f, 1.01f), 0.15f);
    EXPECT_EQ(fed.Range(0.01f, 1.01f), 1.01f);
    EXPECT_EQ(fed.Range(0.1f, 1.1f), 0.1f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fed.Range(0.0f, 1.0f), plain.Range(0.0f, 1.0f));
}

TEST(ClockRandomTest, DrawsWithinBoundsAndRepeatsUnderASeed) {
    ClockRandom a(5);
    ClockRandom b(5);
    std::map<int, int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int value = a.Next(4);
        ASSERT_EQ(value, b.Next(4));
        ++seen[value];
        const int ranged = a.Next(10, 13);
        ASSERT_EQ(ranged, b.Next(10, 13));
        ASSERT_GE(ranged, 10);
        ASSERT_LT(ranged, 13);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.begin()->first, 0);
    EXPECT_EQ(seen.rbegin()->first, 3);
}

TEST(ClockRandomTest, DegenerateBoundsGiveTheLowerEnd) {
    ClockRandom random;
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(-3), 0);
    EXPECT_EQ(random.Next(1), 0);
    EXPECT_EQ(random.Next(7, 7), 7);
    // A reversed range yields its first argument, not the smaller one.
    EXPECT_EQ(random.Next(7, -7), 7);
}

TEST(ClockRandomTest, GeneratorsMadeTogetherDiffer) {
    // Without a seed, two generators made back to back must still start differently. Independent
    // draws from a million values would almost never match five times in 100.
    ClockRandom a;
    ClockRandom b;
    int same = 0;
    for (int i = 0; i < 100; ++i)
        same += a.Next(1000000) == b.Next(1000000) ? 1 : 0;
    EXPECT_LT(same, 5);
}

}  // namespace
}  // namespace nf
