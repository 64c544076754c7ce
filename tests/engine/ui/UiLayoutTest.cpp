/*
 * Checks the output rectangle a UiRect gets from its anchors, pivot, size and offset. A table of
 * placements is laid out on three output sizes, and further tests cover nested rects, local scale
 * and a rect that follows a sprite seen by the camera. After a change to a rect, a scale, the
 * camera or the output, the tests call Layout again before they read ScreenRect.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderScene.h"
#include "engine/ui/UiFixture.h"

namespace nf::test {
namespace {

struct Output {
    int width;
    int height;
};

// Anchors and pivot are fractions, with y running down from the top. The size is added to the span
// between the anchors, so a negative one insets a stretched rect, and the offset moves the pivot.
// For the bottom-right case the left edge is 1080 - 20 - 100 = 960 and the top 1920 - 20 - 100 =
// 1800.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 size;
    Vec2 offset;
    PixelRect reference;  // on the 1080x1920 output
    PixelRect half;       // on 540x960: everything halves
    PixelRect tall;       // on a taller phone, 1080x2340: the extra height goes to the edges
};

// The tall output has the reference width, so sizes stay the same and what hangs on the height
// moves: the middle box goes from 910 to (2340 - 100) / 2 = 1120.
const LayoutCase kCases[] = {
    {"a point in the middle",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0},
     {440, 910, 200, 100},
     {220, 455, 100, 50},
     {440, 1120, 200, 100}},
    {"the top-left corner, pivot at its own corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {100, 50},
     {20, 30},
     {20, 30, 100, 50},
     {10, 15, 50, 25},
     {20, 30, 100, 50}},
    {"the bottom-right corner, moved in",
     {1, 1},
     {1, 1},
     {1, 1},
     {100, 100},
     {-20, -20},
     {960, 1800, 100, 100},
     {480, 900, 50, 50},
     {960, 2220, 100, 100}},
    {"stretched over everything, inset",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-20, -20},
     {0, 0},
     {10, 10, 1060, 1900},
     {5, 5, 530, 950},
     {10, 10, 1060, 2320}},
    {"a bar across the top",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {-40, 120},
     {0, 0},
     {20, 0, 1040, 120},
     {10, 0, 520, 60},
     {20, 0, 1040, 120}},
    {"the bottom half, pivot off centre",
     {0, 0.5f},
     {1, 1},
     {0, 1},
     {0, 0},
     {30, 0},
     {30, 960, 1080, 960},
     {15, 480, 540, 480},
     {30, 1170, 1080, 1170}},
};

// GoogleTest builds a new fixture, and with it a new world, for each row of the table.
class LayoutTable : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, AnchorsPivotSizeAndOffsetPlaceTheRectOnEveryOutput) {
    const LayoutCase& c = GetParam();
    auto object = world->CreateObject("box", canvas);
    auto rect = object->AddComponent<UiRect>();
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->size = c.size;
    rect->offset = c.offset;
    const std::pair<Output, PixelRect> outputs[] = {
        {{1080, 1920}, c.reference}, {{540, 960}, c.half}, {{1080, 2340}, c.tall}};
    // One rect goes through all three outputs, so a layout must not depend on the result of the
    // one before.
    for (const auto& [output, expected] : outputs) {
        render.UseNone(output.width, output.height);
        ui.Layout();
        EXPECT_EQ(rect->ScreenRect(), expected)
            << c.what << " on " << output.width << "x" << output.height;
    }
}

INSTANTIATE_TEST_SUITE_P(Ui, LayoutTable, ::testing::ValuesIn(kCases));

using UiLayout = UiFixture;

TEST_F(UiLayout, ChildrenLayOutInsideTheirParentAndFollowItsLocalScale) {
    render.UseNone(540, 960);
    auto panel = world->CreateObject("panel", canvas);
    panel->AddComponent<UiRect>()->Pin({0.5f, 0.5f}, {600, 400});
    auto inner = world->CreateObject("inner", panel);
    auto innerRect = inner->AddComponent<UiRect>();
    innerRect->Fill(20);
    auto corner = MakeBox("corner", panel, 10, 10, 100, 100);
    ui.Layout();
    // The panel is 300 by 200 output pixels at (120, 380). An inset of 20 reference pixels is 10
    // here, and the corner box's offset of 10 is 5.
    EXPECT_EQ(innerRect->ScreenRect(), (PixelRect{130, 390, 280, 180}));
    EXPECT_EQ(corner->GetComponent<UiRect>()->ScreenRect(), (PixelRect{125, 385, 50, 50}));

    // A pop tween scales the panel about its pivot, and what is inside shrinks with it.
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    ui.Layout();
    EXPECT_EQ(panel->GetComponent<UiRect>()->ScreenRect(), (PixelRect{195, 430, 150, 100}));
    EXPECT_EQ(innerRect->ScreenRect(), (PixelRect{200, 435, 140, 90}));
    // The offset halves twice, for the output and for the panel's scale: 10 becomes 2.5. The rect
    // keeps the fraction and is not rounded to whole pixels.
    EXPECT_EQ(corner->GetComponent<UiRect>()->ScreenRect(), (PixelRect{197.5f, 432.5f, 25, 25}));
}

// A tap area over a thing in the world: a 1 x 0.5 box at (3, -2), a camera showing 8 units above
// and below its centre on a 540 x 960 output, so 60 pixels a unit.
TEST(UiOverSprite, TheRectCoversTheSpriteWhereTheCameraShowsItAndGrowsAsAnchoredRectsDo) {
    TestWorld world(TestOptions(NINEFOLD_FIXTURES_DIR));
    world->Service<RenderSystem>().UseNone(540, 960);
    UiSystem& ui = world->Service<UiSystem>();
    const Ref<Camera> camera = AddCamera(*world);
    const Ref<SpriteRenderer> box = AddSprite(*world, "box", {3, -2, 0});
    auto canvas = world->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto area = world->CreateObject("area", canvas);
    auto rect = area->AddComponent<UiRect>();
    // Filling without an inset leaves the size at zero, so the rect matches exactly what it is
    // laid over.
    rect->Fill();
    rect->overSprite = box;
    ui.Layout();
    // World y runs up and output y down: the sprite's centre is at 270 + 3 * 60 = 450 and 480 + 2
    // * 60 = 600, and its 60 by 30 pixels lie evenly around that.
    EXPECT_EQ(rect->ScreenRect(), (PixelRect{420, 585, 60, 30}));

    camera->Owner().GetTransform().SetPosition({1, 0, -10});
    ui.Layout();
    EXPECT_EQ(rect->ScreenRect(), (PixelRect{360, 585, 60, 30})) << "it follows the camera";

    // 100 reference pixels (50 here) taller, standing on the sprite's lower edge.
    rect->size = {0, 100};
    rect->pivot = {0.5f, 1};
    ui.Layout();
    // With the pivot at the bottom the extra 50 pixels all go upwards: the lower edge stays at 615
    // and the top rises from 585 to 535.
    EXPECT_EQ(rect->ScreenRect(), (PixelRect{360, 535, 60, 80}));

    camera->Owner().SetActive(false);
    ui.Layout();
    // The size and pivot still apply to the parent's rect: 960 + 50 = 1010 high with the lower
    // edge at 960, which puts the top at -50.
    EXPECT_EQ(rect->ScreenRect(), (PixelRect{0, -50, 540, 1010})) << "with no camera, the parent";
}

}  // namespace
}  // namespace nf::test
