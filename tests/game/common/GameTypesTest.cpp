/*
 * Pins down the small shared helpers of the game: text keys built from circle names, the numbers
 * behind the enumerations, and integer arithmetic that stops at the int limits. They are free
 * functions without state, so each test is a plain table or list of inputs and expected results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/common/GameTypes.h"

namespace ninefold {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(CircleKey, MemberNameFollowedDirectlyBySuffixAndNumbersOutsideTheEnumeration) {
    const char* names[] = {"First", "Second",  "Third",  "Fourth", "Fifth",
                           "Sixth", "Seventh", "Eighth", "Ninth"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(CircleKey(static_cast<CirclesOfHell>(i), "IsOpen"),
                  std::string(names[i]) + "IsOpen");
    }
    // A number without a member name is written as digits, with its sign, and does not fail.
    EXPECT_EQ(CircleKey(static_cast<CirclesOfHell>(9), "IsOpen"), "9IsOpen");
    EXPECT_EQ(CircleKey(static_cast<CirclesOfHell>(-1), "RewardStatus"), "-1RewardStatus");
    EXPECT_EQ(fmt::format("{0}IsOpen", CirclesOfHell::Third), "ThirdIsOpen")
        << "a placeholder writes the member name too";
    // The 1 is literal text and the 12 is the circle's number, which together read as 112.
    EXPECT_EQ(fmt::format("1{0}quest", static_cast<CirclesOfHell>(12)), "112quest");
}

// Inserting or reordering members shifts these numbers and fails here.
TEST(GameTypes, EnumerationsCarryTheirValues) {
    EXPECT_EQ(static_cast<int>(ItemType::Shell), 5);
    EXPECT_EQ(static_cast<int>(ItemType::EchoOfSoul), 4);
    EXPECT_EQ(static_cast<int>(ObstacleType::Movable), 1);
    EXPECT_EQ(static_cast<int>(StatueType::Mana), 3);
    EXPECT_EQ(static_cast<int>(SkinType::player), 3);
    EXPECT_EQ(static_cast<int>(InteractionType::None), 2);
    EXPECT_EQ(static_cast<int>(QuestTaskType::wanderer), 2);
    EXPECT_EQ(static_cast<int>(QuestState::Activated), 2);
    EXPECT_EQ(nf::EnumName(SkinType::sturdyBoy), "sturdyBoy");
    EXPECT_EQ(nf::EnumFromName<QuestState>("DontAffected"), QuestState::DontAffected);
}

TEST(Saturating, CountsHoldAtTheIntLimits) {
    struct Case {
        int a, b, sum, difference;
    };
    // In the last row, 0 - kMin would be one more than kMax, so it holds at kMax. Subtracting by
    // negating the second number first would overflow on that row.
    const Case cases[] = {
        {4, 10, 14, -6},
        {kMax, 1, kMax, kMax - 1},
        {kMax - 1, 5, kMax, kMax - 6},
        {kMin, -1, kMin, kMin + 1},
        {kMin, 1, kMin + 1, kMin},
        {0, kMin, kMin, kMax},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
}

TEST(Saturating, FloatsTruncateTowardZeroAndNeverLeaveTheIntRange) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        int expected;
    };
    // Converting a float outside the int range is undefined in C++, so the range has to be checked
    // before the cast. NaN becomes 0. The last value is the largest float below 2^31; kMax itself
    // has no exact float, so this is the highest input that still converts unchanged.
    const Case cases[] = {{3.9f, 3},    {-3.9f, -3},        {0.5f, 0},
                          {3e9f, kMax}, {-3e9f, kMin},      {inf, kMax},
                          {-inf, kMin}, {std::nanf(""), 0}, {2147483520.f, 2147483520}};
    for (const auto& c : cases)
        EXPECT_EQ(TruncateToInt(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace ninefold
