/*
 * Checks how a camera converts between world units, viewport fractions and pixels, and which
 * camera a world treats as its main one. The tests build a TestWorld, add cameras through
 * AddCamera and, where the screen matters, set its size with UseNone, which needs no graphics
 * backend. The camera's size is half the visible height, so the width follows from the aspect of
 * the render target. Refused values are checked by the camera's state and by the error in the log.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/render/RenderScene.h"
#include "engine/render/RenderSystem.h"
#include "support/TestWorld.h"

namespace nf::test {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A camera at (2, 10) showing 16 units of height on the reference screen: 9 units wide,
// 120 px per unit.
struct Conversion {
    const char* what;
    Vec3 world;
    Vec3 viewport;
    Vec3 screen;  // pixels from the top-left
};

class CameraConversions : public ::testing::TestWithParam<Conversion> {};

// Each row runs in both directions, so a conversion and its inverse are held to the same numbers.
// For (3, 11), one unit right is 1/9 of the width, giving 0.6111 and 660 px; one unit up is 1/16
// of the height, giving 0.5625, and because screen y grows downwards, (1 - 0.5625) * 1920 = 840.
TEST_P(CameraConversions, WorldViewportAndScreenAgreeBothWays) {
    const Conversion& c = GetParam();
    TestWorld world;
    auto camera = AddCamera(*world, {2, 10, -10});
    ExpectNear(camera->WorldToViewport(c.world), c.viewport);
    ExpectNear(camera->ViewportToWorld(c.viewport), c.world);
    ExpectNear(camera->WorldToScreen(c.world), c.screen);
    ExpectNear(camera->ScreenToWorld(c.screen), c.world);
}

INSTANTIATE_TEST_SUITE_P(
    ReferenceScreen, CameraConversions,
    ::testing::Values(
        Conversion{"centre", {2, 10, 0}, {0.5f, 0.5f, 0}, {540, 960, 0}},
        Conversion{"bottom-left", {-2.5f, 2, 0}, {0, 0, 0}, {0, 1920, 0}},
        Conversion{"top-right", {6.5f, 18, 0}, {1, 1, 0}, {1080, 0, 0}},
        Conversion{
            "one unit right and up", {3, 11, 0}, {0.5f + 1 / 9.0f, 0.5625f, 0}, {660, 840, 0}},
        Conversion{"beyond the left edge, z kept", {-7, 10, 3}, {-0.5f, 0.5f, 3}, {-540, 960, 3}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            // Test names may hold only letters, digits and underscores, so spaces and dashes are
            // replaced. The cast matters because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(Camera, AspectAndScreenSizeFollowTheRenderTarget) {
    TestWorld world;
    auto camera = AddCamera(*world);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1080.0f / 1920.0f);
    // The camera already exists when the target changes, so it has to follow the new size and not
    // keep the one it started with.
    world->Service<RenderSystem>().UseNone(960, 540);
    EXPECT_EQ(camera->ScreenSize(), (Vec2{960, 540}));
    EXPECT_FLOAT_EQ(camera->ViewBounds().extents.x, 8 * 960.0f / 540.0f);
    ExpectNear(camera->ViewportToWorld({1, 1, 0}), {8 * 960.0f / 540.0f, 8, 0});
}

// A camera of size 8 that must show 10 units across: the reference screen and every taller phone
// show the whole width and more height; a wider screen keeps the authored height.
struct WidthFloor {
    const char* what;
    int width;
    int height;
    float halfHeight;
};

TEST(Camera, AMinimumWidthGrowsTheHeightOnNarrowScreensAndNeverCutsTheSides) {
    const WidthFloor cases[] = {
        {"9:16", 1080, 1920, 10 * 0.5f * 1920 / 1080},
        {"9:19.5", 1080, 2340, 10 * 0.5f * 2340 / 1080},
        {"9:21", 1080, 2520, 10 * 0.5f * 2520 / 1080},
        {"3:4", 1200, 1600, 8},
    };
    for (const WidthFloor& c : cases) {
        TestWorld world;
        world->Service<RenderSystem>().UseNone(c.width, c.height);
        auto camera = AddCamera(*world);
        camera->SetMinimumWidth(10);
        // At 1080 x 2340, half of the 10 units times 2340 / 1080 gives 10.83. At 1200 x 1600 the
        // authored 16 units of height are already 12 wide, so the size stays 8.
        EXPECT_NEAR(camera->OrthographicSize(), c.halfHeight, 1e-4f) << c.what;
        EXPECT_GE(camera->ViewBounds().Size().x, 10 - 1e-4f) << c.what;
        ExpectNear(camera->ScreenToWorld({0, 0, 0}),
                   {-c.halfHeight * c.width / c.height, c.halfHeight, 0});
    }
}

TEST(Camera, RefusesASizeThatIsNotPositive) {
    TestWorld world;
    auto camera = AddCamera(*world, {}, 5);
    camera->SetOrthographicSize(0);
    EXPECT_EQ(camera->OrthographicSize(), 5);
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "positive"));
    camera->SetMinimumWidth(-1);
    EXPECT_EQ(camera->MinimumWidth(), 0);
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "minimum width"));
}

TEST(Camera, MainIsTheTaggedOneElseTheFirstActive) {
    TestWorld world;
    EXPECT_FALSE(Camera::Main(*world));
    auto first = AddCamera(*world, {}, 8, "");
    auto tagged = AddCamera(*world, {}, 8, "MainCamera");
    EXPECT_EQ(Camera::Main(*world), tagged);
    tagged->Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(*world), first);
    world->Destroy(first->Owner());
    // Destroying counts at once, with no step of the world in between.
    EXPECT_FALSE(Camera::Main(*world));
    tagged->Owner().SetActive(true);
    EXPECT_EQ(Camera::Main(*world), tagged);
}

}  // namespace
}  // namespace nf::test
