/*
 * Checks what the RenderSystem puts on its output: extra passes, screenshots, and sprites as the
 * camera places, orders, blends and mirrors them. UseOffscreen gives a test a drawing target of a
 * chosen size, and UseNone takes it away. Scene tests share the OffscreenScene fixture: they add
 * sprites, call Run to draw a frame, then use Shot to save it as a picture and load it again, so
 * the assertions look at pixels. DrawnLastFrame tells how many items were left after culling.
 */
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "engine/platform/TempDir.h"
#include "engine/render/Image.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Rgba.h"
#include "support/TestWorld.h"

namespace nf::test {
namespace {

TEST(RenderSystem, PassesRunAfterTheSceneInOrderWithTheOutputSize) {
    TestWorld world;
    auto& render = world->Service<RenderSystem>();
    ASSERT_TRUE(render.UseOffscreen(54, 96));
    std::vector<std::string> calls;
    auto note = [&](std::string name) {
        // The name is captured by value because the parameter is gone once note returns, while
        // calls is captured by reference so that the passes write into one list.
        return [&calls, name](SDL_Renderer&, int w, int h) {
            calls.push_back(name + ":" + std::to_string(w) + "x" + std::to_string(h));
        };
    };
    // The late pass is added first to show that the order number decides, not the time of adding.
    // Passes with equal numbers run in the order they were added.
    render.AddPass(10, note("late"));
    const auto removed = render.AddPass(0, note("removed"));
    render.AddPass(0, note("first"));
    render.AddPass(0, note("second"));
    render.RemovePass(removed);
    world.Run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:54x96", "second:54x96", "late:54x96"}));

    calls.clear();
    render.UseNone();
    world.Run(1);
    EXPECT_TRUE(calls.empty()) << "nothing is drawn without a backend";
}

TEST(RenderSystem, ScreenshotOfAnEmptySceneIsTheClearColour) {
    TempDir dir;
    TestWorld world;
    auto& render = world->Service<RenderSystem>();
    ASSERT_TRUE(render.UseOffscreen(30, 40));
    render.SetClearColor({1, 0.5f, 0, 1});
    ASSERT_TRUE(render.Screenshot(dir.File("empty.png")));
    std::string error;
    const auto image = Image::Load(dir.File("empty.png"), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->Width(), 30);
    EXPECT_EQ(image->Height(), 40);
    // The clear colour is given as floats from 0 to 1 and comes back as bytes: 0.5 * 255 = 127.5,
    // rounded to 128.
    EXPECT_EQ(image->At(0, 0), (Rgba{255, 128, 0, 255}));
    EXPECT_EQ(image->At(29, 39), (Rgba{255, 128, 0, 255}));
}

TEST(RenderSystem, ScreenshotWithoutABackendIsRefusedWithAnError) {
    TempDir dir;
    TestWorld world;
    EXPECT_FALSE(world->Service<RenderSystem>().Screenshot(dir.File("none.png")));
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "none.png"));
}

TEST(RenderSystem, ScreenshotToAnUnwritablePlaceIsReported) {
    TestWorld world;
    auto& render = world->Service<RenderSystem>();
    // With a backend in place, writing the file is the step that fails here.
    ASSERT_TRUE(render.UseOffscreen(8, 8));
    EXPECT_FALSE(render.Screenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "shot.png"));
}

// 108 x 192 pixels for 16 world units of height: 12 px per unit, the world origin at (54, 96).
class OffscreenScene : public ::testing::Test {
protected:
    // The checks here and in Shot are EXPECT because an ASSERT returns without a value, which
    // neither a constructor nor a function with a result allows.
    OffscreenScene() : world(TestOptions(NINEFOLD_FIXTURES_DIR)) {
        auto& render = world->Service<RenderSystem>();
        EXPECT_TRUE(render.UseOffscreen(108, 192));
        render.SetClearColor({0, 0, 0, 1});
        AddCamera(*world);
    }
    Image Shot() {
        EXPECT_TRUE(world->Service<RenderSystem>().Screenshot(dir.File("shot.png")));
        std::string error;
        auto image = Image::Load(dir.File("shot.png"), error);
        EXPECT_TRUE(image) << error;
        // A failed load gives an empty image, so the test carries on with the failure already
        // recorded.
        return image ? *image : Image{};
    }
    TempDir dir;
    TestWorld world;
};

TEST_F(OffscreenScene, SpritesLandWhereTheCameraPutsThem) {
    AddSprite(*world, "box", {0, 0, 0});                               // red, at (54, 96)
    AddSprite(*world, "white", {-3, 4, 0})->SetColor({0, 1, 0, 255});  // green at (18, 48)
    // At 12 px per unit this lies at x = 54 + 100 * 12 = 1254, far beyond the width of 108.
    AddSprite(*world, "box", {100, 100, 0});                           // far outside
    world.Run(1);
    EXPECT_EQ(world->Service<RenderSystem>().DrawnLastFrame(), 2) << "the far one is culled";
    const Image image = Shot();
    ASSERT_EQ(image.Width(), 108);
    EXPECT_EQ(image.At(54, 96), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(image.At(18, 48), (Rgba{0, 255, 0, 255})) << "an alpha of 255 shows opaque";
    EXPECT_EQ(image.At(5, 185), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(image.At(54, 110), (Rgba{0, 0, 0, 255})) << "the box is only 6 px tall";
}

TEST_F(OffscreenScene, HigherSortingOrdersAndNearerDepthsDrawOnTop) {
    // In both pairs the sprite that must end up on top is added first, so drawing in the order of
    // adding would give the opposite picture. The camera stands at z -10, which makes the smaller
    // z the nearer one.
    AddSprite(*world, "white", {3, -4, 0}, 5)->SetColor({1, 1, 0, 1});   // yellow, in front
    AddSprite(*world, "box", {3, -4, 0}, 1);                             // red, behind
    AddSprite(*world, "box", {-3, -4, 1}, 0);                            // red, further away
    AddSprite(*world, "white", {-3, -4, 5}, 0)->SetColor({0, 0, 1, 1});  // blue, furthest
    world.Run(1);
    const Image image = Shot();
    EXPECT_EQ(image.At(90, 144), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(image.At(18, 144), (Rgba{255, 0, 0, 255}));
    // Row 148 is 4 px below the centre, past the 3 px that the 6 px tall box reaches.
    EXPECT_EQ(image.At(18, 148), (Rgba{0, 0, 255, 255})) << "blue shows below the box";
}

TEST_F(OffscreenScene, OpaquePicturesCoverWhatIsBehindAndSeeThroughDrawingStillBlends) {
    AddSprite(*world, "white", {-3, 4, 5})->SetColor({0, 0, 1, 1});  // blue, behind
    AddSprite(*world, "box", {-3, 4, 0});                            // opaque red over it
    AddSprite(*world, "white", {3, 4, 5})->SetColor({0, 0, 1, 1});   // blue, behind
    AddSprite(*world, "box", {3, 4, 0})->SetColor({1, 1, 1, 0.5f});  // half see-through red
    world.Run(1);
    const Image image = Shot();
    EXPECT_EQ(image.At(18, 48), (Rgba{255, 0, 0, 255}));
    const Rgba mixed = image.At(90, 48);
    // Half of red over half of blue gives 255 * 0.5 = 127.5 in both channels, with room for
    // rounding.
    EXPECT_NEAR(mixed.r, 128, 3);
    EXPECT_NEAR(mixed.b, 128, 3);
}

TEST_F(OffscreenScene, MirroringTurnsThePictureLeftToRight) {
    // Blue on its left half; 24 x 12 px centred at (54, 36).
    AddSprite(*world, "half", {0, 5, 0});
    auto mirrored = AddSprite(*world, "half", {0, -5, 0});
    mirrored->SetFlipX(true);
    world.Run(1);
    const Image image = Shot();
    // Columns 48 and 60 lie 6 px either side of the middle. The mirrored copy is at row 96 + 5 *
    // 12 = 156 and must show the two halves swapped.
    EXPECT_EQ(image.At(48, 36), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(image.At(60, 36), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(image.At(48, 156), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(image.At(60, 156), (Rgba{0, 0, 255, 255}));
}

TEST_F(OffscreenScene, AMissingSpriteIsReportedAndDrawnAsAMagentaPlaceholder) {
    AddSprite(*world, "not_drawn_yet", {0, 0, 0});
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "not_drawn_yet"));
    world.Run(1);
    const Rgba p = Shot().At(54, 96);
    // Equal red and blue without green make magenta; the exact brightness is left open above 100.
    EXPECT_GT(p.r, 100);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.r, p.b);
}

TEST_F(OffscreenScene, DisabledAndInactiveRenderersAreNotDrawn) {
    auto hidden = AddSprite(*world, "box", {0, 0, 0});
    auto asleep = AddSprite(*world, "box", {0, 2, 0});
    hidden->SetEnabled(false);
    asleep->Owner().SetActive(false);
    world.Run(1);
    // The count covers both sprites, while the pixel at (54, 96) speaks for hidden alone: asleep
    // is centred 24 px higher.
    EXPECT_EQ(world->Service<RenderSystem>().DrawnLastFrame(), 0);
    EXPECT_EQ(Shot().At(54, 96), (Rgba{0, 0, 0, 255}));
    hidden->SetEnabled(true);
    world.Run(1);
    EXPECT_EQ(Shot().At(54, 96), (Rgba{255, 0, 0, 255}));
}

}  // namespace
}  // namespace nf::test
