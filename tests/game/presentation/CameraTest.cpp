/*
 * Drives the camera's follower through its controller and checks where the camera stands after
 * each frame. Run mode follows the player's height plus the offset and keeps the camera's own x;
 * safe area mode follows x between two limits at a fixed height above the floor. The controller
 * has to know its follower, and a target and a mode have to be set before the camera follows. Most
 * tests build the rig by hand with round numbers, and the last one loads the authored template.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/core/RegisterGameTypes.h"
#include "game/presentation/CameraControllerSingleton.h"
#include "game/presentation/Follow.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

// Positions come out of float arithmetic, so each axis may be off by 0.0001.
void ExpectAt(nf::Vec3 actual, nf::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The camera of the game with its follower and the controller, a player to follow and the safe
// area's limits. The view is 8 units tall and 6 wide (orthographic size 4 on a 3:4 output), so
// half the view is 4 high and 3 wide.
class CameraRig : public ::testing::Test {
protected:
    void SetUp() override {
        // The output size is set before the first frame, in which the follower measures the view:
        // half the height is 4, half the width 4 * 600 / 800 = 3.
        world->Service<nf::RenderSystem>().UseNone(600, 800);
        auto cameraObject = world->CreateObject("MainCamera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<nf::Camera>()->SetOrthographicSize(4);
        follow = cameraObject->AddComponent<Follow>();
        follow->offset = {0, 2, 0};
        // With half a view of 3 by 4, these limits keep the camera's x between -10 + 3 = -7 and 10
        // - 3 = 7, and fix its height at -5 + 4 = -1.
        follow->restrictionLeftX = Marker("Left", {-10, 0, 0});
        follow->restrictionRightX = Marker("Right", {10, 0, 0});
        follow->restrictionBottomY = Marker("Bottom", {0, -5, 0});
        follow->useX_Restrictions = true;
        controller =
            world->CreateObject("CameraController")->AddComponent<CameraControllerSingleton>();
        controller->cameraFollow = follow;
        player = world->CreateObject("Player");
        player->SetTag("Player");
        world.Run(1);
    }

    nf::Ref<nf::SceneObject> Marker(const std::string& name, nf::Vec3 at) {
        auto marker = world->CreateObject(name);
        marker->GetTransform().SetPosition(at);
        return marker;
    }

    // The reset belongs to the start of a run: run mode never changes x, so it is the reset that
    // brings the camera to x 0. The `true` makes the camera jump to its target instead of easing
    // towards it.
    void StartRun() {
        controller->SetObservableObject(player, true);
        controller->SetPlayerCameraSettings();
        controller->ResetCameraPosition();
    }

    // No reset is needed here, since this mode sets both x and y from the player and the limits.
    void EnterSafeArea() {
        controller->SetObservableObject(player, true);
        controller->SetSafeAreaCameraSettings();
    }

    // Returns the position after one frame, so with smoothing on it is a step on the way and not
    // the goal.
    nf::Vec3 CameraAfterPlayerAt(nf::Vec3 at) {
        player->GetTransform().SetPosition(at);
        world.Run(1);
        return follow->Owner().GetTransform().Position();
    }

    nf::test::TestWorld world;
    nf::Ref<Follow> follow;
    nf::Ref<CameraControllerSingleton> controller;
    nf::Ref<nf::SceneObject> player;
};

TEST_F(CameraRig, MeasuresHalfTheViewWhenFirstActivatedAndAgainAfterAResize) {
    EXPECT_FLOAT_EQ(follow->HalfCamRWHeigth(), 4.0f);
    EXPECT_FLOAT_EQ(follow->HalfCamRWWidth(), 3.0f);
    EXPECT_EQ(&CameraControllerSingleton::Instance(), controller.Get());

    // A square output makes half the width 4 * 800 / 800 = 4, so the right limit now stops the
    // camera at 10 - 4 = 6 instead of 7.
    world->Service<nf::RenderSystem>().UseNone(800, 800);
    EnterSafeArea();
    EXPECT_FLOAT_EQ(CameraAfterPlayerAt({20, 0, 0}).x, 6.0f)
        << "a wider window keeps the limits out of a wider view";
    EXPECT_FLOAT_EQ(follow->HalfCamRWWidth(), 4.0f);
}

TEST_F(CameraRig, RunModeStandsTheOffsetAboveThePlayerAtXZeroWhereverThePlayerIs) {
    follow->Owner().GetTransform().SetPosition({5, 9, -10});
    StartRun();
    ExpectAt(follow->Owner().GetTransform().Position(), {0, 0, -10});
    // Height alone is followed: for the player at (-4, 40, 10) the camera stands at (0, 42, -10),
    // with its own x and z.
    for (const nf::Vec3 at : {nf::Vec3{3, 5, 10}, nf::Vec3{-4, 40, 10}, nf::Vec3{0, -3, 10}}) {
        ExpectAt(CameraAfterPlayerAt(at), {0, at.y + 2, -10});
    }
}

TEST_F(CameraRig, RunModeOffsetOnXAndZDoesNotMakeTheCameraDrift) {
    follow->offset = {1, 2, 1};
    StartRun();
    // The player stands still for 20 frames. If the x offset of 1 were added in each, the camera
    // would end at x 20.
    for (int i = 0; i < 20; ++i)
        CameraAfterPlayerAt({3, 5, 10});
    ExpectAt(follow->Owner().GetTransform().Position(), {0, 7, -10});
}

// One row: the limits, where the player stands and where the camera must end up. `what` becomes
// part of the test's name, so it may hold just letters, digits and underscores.
struct SafeAreaCase {
    const char* what;
    bool useXRestrictions;
    float leftX;
    float rightX;
    nf::Vec3 player;
    nf::Vec3 camera;
};

class SafeAreaCamera : public CameraRig, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreaCamera, FollowsXWithinTheLimitsAtTheFloorsFixedHeight) {
    const SafeAreaCase& c = GetParam();
    follow->useX_Restrictions = c.useXRestrictions;
    follow->restrictionLeftX->GetTransform().SetPosition({c.leftX, 0, 0});
    follow->restrictionRightX->GetTransform().SetPosition({c.rightX, 0, 0});
    EnterSafeArea();
    ExpectAt(CameraAfterPlayerAt(c.player), c.camera);
}

// The height is -1 in each row, whatever the player's y. In the last row the limits less half a
// view cross over, at -2 + 3 = 1 and 2 - 3 = -1, and the camera takes the middle, 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaCamera,
    ::testing::Values(
        SafeAreaCase{"between_the_limits", true, -10, 10, {5, 12, 0}, {5, -1, -10}},
        SafeAreaCase{"past_the_left_limit", true, -10, 10, {-20, -30, 0}, {-7, -1, -10}},
        SafeAreaCase{"past_the_right_limit", true, -10, 10, {9, 3, 0}, {7, -1, -10}},
        SafeAreaCase{"limits_off", false, -10, 10, {-20, 3, 0}, {-20, -1, -10}},
        SafeAreaCase{"limits_narrower_than_the_view", true, -2, 2, {-20, 3, 0}, {0, -1, -10}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(CameraRig, SmoothingClosesDampingTimesFrameTimeOfTheDistanceCappedAtAll) {
    follow->offset = {0, 0, 0};
    StartRun();
    // Turns smoothing on after StartRun has switched it off. Each frame then closes a share of the
    // remaining distance: 2 of 100 first, then 2 % of the remaining 98, which is 1.96.
    controller->SetObservableObject(player, false);
    EXPECT_NEAR(CameraAfterPlayerAt({0, 100, 0}).y, 2.0f, 1e-3f) << "2 % of 100 in 0.02 s";
    EXPECT_NEAR(CameraAfterPlayerAt({0, 100, 0}).y, 2.0f + 98.0f * 0.02f, 1e-3f);

    player->GetTransform().SetPosition({0, 500, 0});
    // A frame of 1.5 s would close 150 % of the distance and carry the camera past the player. The
    // share is capped at 1, so it lands on 500.
    world.Run(1, 1.5f);
    EXPECT_FLOAT_EQ(follow->Owner().GetTransform().Position().y, 500.0f);
}

TEST_F(CameraRig, StopsWhenThePlayerIsDestroyedOrFollowingIsOff) {
    StartRun();
    const nf::Vec3 held = CameraAfterPlayerAt({0, 10, 0});
    world->Destroy(*player);
    world.Run(3);
    ExpectAt(follow->Owner().GetTransform().Position(), held);

    auto next = world->CreateObject("Player");
    controller->SetObservableObject(next, true);
    // The new target alone would pull the camera to y 32. With following off it must stay where
    // the first player left it.
    follow->SetFollowObservableObject(false);
    next->GetTransform().SetPosition({0, 30, 0});
    world.Run(2);
    ExpectAt(follow->Owner().GetTransform().Position(), held);
}

TEST_F(CameraRig, MenuPlacementHoldsUntilTheNextFrameOfFollowing) {
    StartRun();
    CameraAfterPlayerAt({0, 10, 0});
    follow->SetPositionForMMenu();
    // The placement takes effect at once, without a frame, and leaves following on. The next frame
    // therefore takes the height back to 10 + 2 = 12.
    ExpectAt(follow->Owner().GetTransform().Position(), {39, -15, -10});
    EXPECT_TRUE(follow->FollowObservableObject());
    world.Run(1);
    // Run mode keeps the camera's own x.
    ExpectAt(follow->Owner().GetTransform().Position(), {39, 12, -10});

    // Without a target nothing overwrites the menu placement, so this time it lasts.
    world->Destroy(*player);
    follow->SetPositionForMMenu();
    world.Run(5);
    ExpectAt(follow->Owner().GetTransform().Position(), {39, -15, -10});
}

TEST(CameraControllerSingleton, WithoutAFollowerEveryOperationLogsAndDoesNothing) {
    nf::test::TestWorld world;
    auto controller =
        world->CreateObject("CameraController")->AddComponent<CameraControllerSingleton>();
    auto player = world->CreateObject("Player");
    controller->SetObservableObject(player, true);
    controller->SetPlayerCameraSettings();
    controller->SetSafeAreaCameraSettings();
    controller->ResetCameraPosition();
    // One error for each of the four calls, and none of them fails on the absent follower.
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 4);
}

TEST_F(CameraRig, SafeAreaModeWithoutLimitsFollowsFreelyAndSaysSoOnce) {
    follow->restrictionLeftX = nullptr;
    follow->restrictionBottomY = nullptr;
    EnterSafeArea();
    // With the markers missing, the camera takes the player's x and y as they are: y is 6, without
    // the offset of 2.
    ExpectAt(CameraAfterPlayerAt({-20, 6, 0}), {-20, 6, -10});
    CameraAfterPlayerAt({-21, 6, 0});
    // Two missing markers over two frames still give a single error, so the log is not filled
    // frame by frame.
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 1);
}

TEST(CameraRigTemplate, TheAuthoredRigIsTheMainCameraAndItsControllerDrivesItsFollower) {
    nf::test::TestWorld world;
    nf::InstallEngine(*world);
    RegisterGameTypes(world->Types());
    const auto rigTemplate = world->GetAssets().LoadTemplate("CameraRig");
    ASSERT_TRUE(rigTemplate);
    const auto rig = world->Instantiate(*rigTemplate);
    auto player = world->CreateObject("Player");
    player->GetTransform().SetPosition({2, 20, 0});
    // No frame has run yet, so the controller must be reachable as soon as the rig is
    // instantiated.
    auto& controller = CameraControllerSingleton::Instance();
    ASSERT_TRUE(controller.CameraFollow());
    // Compares addresses: follower and main camera must sit on the very same object, or the
    // follower would move something that is not the view.
    EXPECT_EQ(&controller.CameraFollow()->Owner(), &nf::Camera::Main(*world)->Owner());
    EXPECT_EQ(controller.CameraFollow()->offset.x, 0.0f) << "an x offset would push the camera";
    EXPECT_EQ(controller.CameraFollow()->offset.z, 0.0f);

    controller.SetObservableObject(player, true);
    controller.SetPlayerCameraSettings();
    controller.ResetCameraPosition();
    world.Run(1);
    // Reads the rig's root, which moves just because the follower sits on it. The expected y is
    // the player's 20 plus the authored offset, so that offset can be tuned freely.
    const nf::Vec3 at = rig->GetTransform().Position();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 20.0f + controller.CameraFollow()->offset.y);
    EXPECT_EQ(at.z, -10.0f);
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 0);
}

}  // namespace
}  // namespace ninefold
