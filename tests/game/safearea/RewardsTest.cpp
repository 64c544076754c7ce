/*
 * Checks the rewards for opening circles, from the stored record to the popup that presents them.
 * The record tests load an asset and look rewards up by circle, once with the authored data and
 * once with a fixture that lacks a circle. The popup tests call ShowReward with amounts for souls,
 * demon souls and materials, then read which lines are visible, what they say and where they
 * stand. One popup is shown several times in a test, so leftovers of an earlier reward would be
 * noticed.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiRect.h"
#include "game/core/RegisterGameTypes.h"
#include "game/presentation/SoundScene.h"
#include "game/safearea/RewardView.h"
#include "game/safearea/RewardsForOpeningSafeAreaSO.h"
#include "game/services/AdsManager.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestOptions;
using nf::test::TestWorld;

TEST(RewardsForOpeningSafeAreaTest, TheAuthoredRecordPaysEveryCircleAndMatchesTheCertificates) {
    TestWorld world;
    RegisterGameTypes(world->Types());
    auto rewards = world->GetAssets().Load<RewardsForOpeningSafeAreaSO>(
        RewardsForOpeningSafeAreaSO::kAssetName);
    ASSERT_TRUE(rewards);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
    ASSERT_EQ(rewards->circleRewardDictionary.size(), 9u);
    // The certificate of a finished circle shows what reaching the next one pays.
    const Reward* second = rewards->TryGetReward(CirclesOfHell::Second);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->EchoOfSoulQuantity(), 250);
    EXPECT_EQ(second->EchoesOfDemonSoulsQuantity(), 0);
    EXPECT_EQ(second->MaterialCount(), 15);
    // The First has no circle before it, so its reward is reached by going round from the Ninth.
    // Its 3 demon souls are the amount the ninth certificate shows.
    const Reward* first = rewards->TryGetReward(CirclesOfHell::First);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->EchoesOfDemonSoulsQuantity(), 3) << "the wrap after the Ninth";
}

TEST(RewardsForOpeningSafeAreaTest, AMissingCircleIsAnAuthoringErrorAtLoadAndPaysNothingLater) {
    // The world reads the fixture folder in place of the authored assets; the types must still be
    // registered before an asset can be loaded.
    TestWorld world(TestOptions(NINEFOLD_FIXTURES_DIR));
    RegisterGameTypes(world->Types());
    auto rewards = world->GetAssets().Load<RewardsForOpeningSafeAreaSO>("RewardsWithoutThird");
    ASSERT_TRUE(rewards) << "the other circles still pay";
    EXPECT_EQ(world.log->Count(LogLevel::Error), 1);
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "no opening reward for the circle Third"));

    EXPECT_EQ(rewards->TryGetReward(CirclesOfHell::Third), nullptr);
    // Loading logged the first error and this lookup logs a second one. Unlike the load, a lookup
    // is a failed payment, so it is reported again and returns null for the caller to check.
    EXPECT_EQ(world.log->Count(LogLevel::Error), 2);
    EXPECT_NE(rewards->TryGetReward(CirclesOfHell::Fourth), nullptr);
}

// The authored reward popup, placed hidden as the scene holds it.
class RewardViewTest : public ::testing::Test {
protected:
    RewardViewTest() {
        test::PrepareWorld(*world);
        test::PlaceSoundManager(*world);
        view = test::Place(*world, "RewardPopup")->GetComponent<RewardView>();
        world.Run(1);
    }
    static bool Shown(const nf::Ref<nf::SceneObject>& line) { return line->ActiveSelf(); }

    TestWorld world;
    nf::Ref<RewardView> view;
};

TEST_F(RewardViewTest, ShowsOnlyTheKindsPaidAndOffersTheDoubling) {
    ASSERT_TRUE(view);
    // Zero souls hides the soul line, while the 2 and the 5 each show theirs. The raw amounts are
    // also kept on the view, zero included.
    view->ShowReward(0, 2, 5);
    EXPECT_TRUE(view->Owner().ActiveSelf());
    EXPECT_FALSE(Shown(view->soulRewardPanel));
    EXPECT_TRUE(Shown(view->demonSouldRewardPanel));
    EXPECT_TRUE(Shown(view->materilaRewardPanel));
    EXPECT_EQ(view->demonSoulsReward->text, "2");
    EXPECT_EQ(view->materialReward->text, "5");
    EXPECT_EQ(view->soul, 0);
    EXPECT_EQ(view->dsoul, 2);
    EXPECT_EQ(view->craft, 5);
    world.Run(1);
    EXPECT_TRUE(view->addButton->Owner().ActiveSelf());

    // Closing through the OK button and showing again uses the same popup, so the second reward
    // must turn the soul line back on and the demon line off.
    view->okButton->Clicked().Invoke();
    EXPECT_FALSE(view->Owner().ActiveSelf());
    view->ShowReward(14, 0, 3);
    EXPECT_TRUE(Shown(view->soulRewardPanel));
    EXPECT_FALSE(Shown(view->demonSouldRewardPanel));
    EXPECT_EQ(view->soulReward->text, "14");
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

// The caption that says what doubling costs goes with the button it explains.
TEST_F(RewardViewTest, TheDoublingsCaptionHidesWithItsButton) {
    ASSERT_TRUE(view);
    view->ShowReward(3, 0, 0);
    world.Run(1);
    nf::SceneObject& button = view->addButton->Owner();
    const nf::Ref<nf::SceneObject> caption = button.FindChild("DoubleHint");
    // The caption is a child of the button. The test asks ActiveInHierarchy, since a child's own
    // flag can stay on while its hidden parent keeps it from showing.
    ASSERT_TRUE(caption);
    EXPECT_TRUE(caption->ActiveInHierarchy());
    // The flag stands in for a loaded advertisement, so that WatchAdd can go through without a
    // real one.
    AdsManager::Instance().doubleLoaded = true;
    view->WatchAdd();
    world.Run(1);
    EXPECT_FALSE(button.ActiveInHierarchy());
    EXPECT_FALSE(caption->ActiveInHierarchy());
}

// A kind the reward lacks leaves no gap: the shown lines take the first places, top to bottom,
// and a later reward with every kind puts each back in its own.
TEST_F(RewardViewTest, ShownLinesCloseUpOverAMissingKind) {
    ASSERT_TRUE(view);
    auto offset = [](const nf::Ref<nf::SceneObject>& line) {
        return line->GetComponent<nf::UiRect>()->offset.y;
    };
    // The three places are read before the first ShowReward, because that call moves the lines and
    // would spoil the reference values.
    const float first = offset(view->soulRewardPanel);
    const float second = offset(view->demonSouldRewardPanel);
    const float third = offset(view->materilaRewardPanel);
    ASSERT_LT(first, second);

    // With souls missing, demon souls move up to the first place and materials to the second. With
    // (14, 0, 3) souls keep the first and materials take the second again.
    view->ShowReward(0, 2, 5);
    EXPECT_EQ(offset(view->demonSouldRewardPanel), first);
    EXPECT_EQ(offset(view->materilaRewardPanel), second);
    view->ShowReward(14, 0, 3);
    EXPECT_EQ(offset(view->soulRewardPanel), first);
    EXPECT_EQ(offset(view->materilaRewardPanel), second);
    // All three kinds are paid, so each line must return to its authored place. Moving lines
    // relative to where they last stood, not to these places, would fail here.
    view->ShowReward(1, 1, 1);
    EXPECT_EQ(offset(view->soulRewardPanel), first);
    EXPECT_EQ(offset(view->demonSouldRewardPanel), second);
    EXPECT_EQ(offset(view->materilaRewardPanel), third);
}

}  // namespace
}  // namespace ninefold
