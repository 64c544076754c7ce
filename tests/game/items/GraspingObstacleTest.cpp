/*
 * Tests a claw that aims at a character in its area, shoots its part out after a tracking time,
 * pulls it back and aims again. The claw's state lives in follow, fire, the return flag and the
 * track timer, which the tests read and sometimes set directly. GraspingObstacle moves the part,
 * while GraspingObstacleGrab on the part reports a hit to its parent and so ends the outward trip.
 * Frames last 0.02 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/HookAccess.h"
#include "game/items/GraspingObstacle.h"
#include "game/items/GraspingObstacleGrab.h"
#include "tests/game/items/ItemScene.h"

namespace ninefold {
namespace {

using test::ItemScene;

// A claw rooted at (0, 0) with a detection area of radius 3 and a reach of 1.5.
class GraspingObstacleTest : public ::testing::Test {
protected:
    // The claw and its part refer to each other: the claw moves obstacleGO, and the grab script
    // reaches the claw's state through parent. Both links have to be set before the first frame
    // runs.
    GraspingObstacleTest() {
        auto record =
            scene.world->GetAssets().Add("Claw", std::make_unique<ObstacleParametersSO>());
        record->damage = 1.0f;
        auto pivot = scene.world->CreateObject("Pivot");
        auto area = pivot->AddComponent<nf::CircleCollider>();
        area->SetRadius(3.0f);
        area->SetTrigger(true);
        claw = pivot->AddComponent<GraspingObstacle>();
        claw->spawnAccordingToChance = false;
        claw->obstacleParameters = record;
        claw->graspingRadius = 1.5f;
        claw->shotSpeed = 5.0f;
        claw->trackingTime = 1.0f;
        claw->turnSpeed = 4.0f;
        part = scene.world->CreateObject("Part", pivot);
        auto tip = part->AddComponent<nf::CircleCollider>();
        tip->SetRadius(0.2f);
        tip->SetTrigger(true);
        grab = part->AddComponent<GraspingObstacleGrab>();
        grab->parent = claw;
        claw->obstacleGO = part;
    }

    // Gravity is off so that the player stays at its distance from the claw through long waits.
    nf::Ref<nf::SceneObject> Player(nf::Vec2 at) {
        auto player = scene.MakePlayer(at);
        player->GetComponent<nf::PhysicsBody>()->SetGravityScale(0.0f);
        return player;
    }

    // The pivot stands at the origin, so the length of the part's position is how far it has gone
    // out.
    float PartDistance() { return part->GetTransform().Position().XY().Length(); }

    ItemScene scene;
    nf::Ref<GraspingObstacle> claw;
    nf::Ref<nf::SceneObject> part;
    nf::Ref<GraspingObstacleGrab> grab;
};

TEST_F(GraspingObstacleTest, AimsFiresToItsReachReturnsToDepthZeroAndAimsAgain) {
    // Beyond the part's reach but inside the area: the part misses.
    auto player = Player({0.0f, 2.5f});
    scene.world.Run(1);
    EXPECT_TRUE(claw->follow);
    for (int i = 0; i < 40; ++i)  // 0.8 s of aiming, not yet firing
        scene.world.Run(1);
    EXPECT_TRUE(claw->follow);
    EXPECT_FALSE(claw->fire);
    // The player is straight above the pivot, which is a rotation of 90 degrees; the 5 degrees
    // allow for a turn still settling.
    EXPECT_NEAR(part->GetTransform().Rotation(), 90.0f, 5.0f) << "it turned toward the player";

    int frames = 0;
    // About 0.8 s of the 1 s have passed. The limit of 30 frames makes a claw that never fires
    // fail the assertion below instead of hanging the test.
    while (!claw->fire && frames++ < 30)
        scene.world.Run(1);
    ASSERT_TRUE(claw->fire) << "after trackingTime in the area";
    EXPECT_FALSE(claw->follow);
    EXPECT_EQ(claw->track, 0.0f);

    float farthest = 0.0f;
    frames = 0;
    while (!claw->ReturnToStartPointState() && frames++ < 100) {
        scene.world.Run(1);
        farthest = std::max(farthest, PartDistance());
    }
    ASSERT_TRUE(claw->ReturnToStartPointState());
    EXPECT_FALSE(claw->fire);
    EXPECT_GE(farthest, 1.5f);
    // The part moves 5 * 0.02 = 0.1 per frame, so it can overshoot 1.5 by up to one step; 0.01
    // covers rounding. Even there its tip ends near 1.8, short of the player's lower edge at 2.2.
    EXPECT_LT(farthest, 1.5f + 0.11f) << "it stops going out at its reach";
    EXPECT_GT(part->GetTransform().Position().y, 1.4f) << "it went out toward the player";

    frames = 0;
    while (claw->ReturnToStartPointState() && frames++ < 100)
        scene.world.Run(1);
    ASSERT_FALSE(claw->ReturnToStartPointState());
    EXPECT_TRUE(claw->follow);
    // Compared exactly, since the return has to end on the starting point and not merely near it,
    // or small errors would add up over repeated shots.
    EXPECT_EQ(part->GetTransform().Position(), (nf::Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(scene.Plays("no_organic"), 0) << "a miss hurts no one";
    (void)player;
}

TEST_F(GraspingObstacleTest, LeavingTheAreaStartsTheTimerAgainFromZero) {
    auto player = Player({0.0f, 2.5f});
    scene.world.Run(45);  // 0.9 s of the 1 s
    EXPECT_FALSE(claw->fire);
    EXPECT_GT(claw->track, 0.8f);
    player->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    // Two frames let physics notice that the player has left the area and the claw clear its
    // timer.
    scene.world.Run(2);
    EXPECT_EQ(claw->track, 0.0f);
    player->GetTransform().SetPosition({0.0f, 2.5f, 0.0f});
    // Had the earlier 0.9 s been kept, these 0.8 s would take the timer past 1 s and fire. Fifteen
    // more frames make 1.1 s in one stay, which is enough.
    scene.world.Run(40);
    EXPECT_FALSE(claw->fire) << "0.8 s in one go is not enough";
    scene.world.Run(15);
    EXPECT_TRUE(claw->fire || claw->ReturnToStartPointState());
}

TEST_F(GraspingObstacleTest, TheTimerStaysAtZeroWhileThePartIsOut) {
    auto player = Player({0.0f, 2.5f});
    scene.world.Run(1);
    claw->follow = false;
    claw->fire = true;
    // A value other than zero is planted so that the reset is visible; the same is done for the
    // returning state below.
    claw->track = 0.5f;
    nf::HookAccess::TriggerStay(*claw, *player);
    EXPECT_EQ(claw->track, 0.0f);
    claw->fire = false;
    claw->returnToStartPoint = true;
    claw->track = 0.5f;
    nf::HookAccess::TriggerStay(*claw, *player);
    EXPECT_EQ(claw->track, 0.0f);
}

TEST_F(GraspingObstacleTest, ThePartHurtsOnTheWayOutButNotOnTheWayBack) {
    // At 5 units the player is outside the area of radius 3, so physics does not disturb the flags
    // set by hand.
    auto player = Player({0.0f, 5.0f});
    scene.world.Run(1);
    claw->follow = false;
    claw->fire = true;
    nf::HookAccess::TriggerEnter(*grab, *player);
    EXPECT_EQ(scene.Plays("no_organic"), 1);
    EXPECT_TRUE(claw->ReturnToStartPointState());
    EXPECT_TRUE(claw->follow);
    EXPECT_FALSE(claw->fire);

    nf::HookAccess::TriggerEnter(*grab, *player);
    EXPECT_EQ(scene.Plays("no_organic"), 1) << "no hit while returning";

    auto rock = scene.world->CreateObject("Rock");
    // The hit above left this flag true, so it is cleared to make a change caused by the rock
    // visible.
    claw->returnToStartPoint = false;
    nf::HookAccess::TriggerEnter(*grab, *rock);
    EXPECT_FALSE(claw->ReturnToStartPointState()) << "only the character counts";
}

TEST_F(GraspingObstacleTest, WithNoCharacterTheClawHoldsItsAim) {
    scene.world.Run(1);
    // An angle that differs from the starting one shows that the claw neither turns on nor goes
    // back to a default without a target.
    part->GetTransform().SetRotation(30.0f);
    scene.world.Run(10);
    EXPECT_EQ(part->GetTransform().Rotation(), 30.0f);
    EXPECT_TRUE(claw->follow);
}

}  // namespace
}  // namespace ninefold
