/*
 * Draws interface elements offscreen and checks pixels of the screenshot. Elements are placed in
 * reference pixels of a 1080 by 1920 screen while the output is half that size, so a pixel's
 * coordinates are half of those given to MakeBox. Shot runs a frame before it saves and reloads
 * the picture, so a change made just before it is already drawn.
 */
#include <gtest/gtest.h>

#include "engine/platform/TempDir.h"
#include "engine/render/Image.h"
#include "engine/render/Rgba.h"
#include "engine/ui/UiFixture.h"

namespace nf::test {

// The interface drawn over a black scene on a half-size output, read back from a screenshot.
class UiDrawing : public UiFixture {
protected:
    // The base fixture has set up a renderer without output; this replaces it before a test draws
    // anything.
    UiDrawing() {
        EXPECT_TRUE(render.UseOffscreen(540, 960));
        render.SetClearColor({0, 0, 0, 1});
    }
    Image Shot() {
        world.Run(1);
        const std::string path = dir.File("ui.png");
        EXPECT_TRUE(render.Screenshot(path));
        std::string error;
        auto image = Image::Load(path, error);
        EXPECT_TRUE(image) << error;
        // ASSERT macros cannot be used in a function that returns a value, so a failed load is
        // recorded and an empty image returned.
        return image ? *image : Image();
    }
    TempDir dir;
};

TEST_F(UiDrawing, APanelIsFilledWithRoundedCorners) {
    auto panel = MakeBox("Panel", canvas, 100, 100, 400, 200)->AddComponent<UiImage>();
    panel->color = {1, 0, 0, 1};
    panel->cornerRadius = 48;  // 24 output pixels
    const Image image = Shot();
    // On the output the panel covers x 50 to 250 and y 50 to 150. Pixel (51, 51) is about 32
    // pixels from the corner's centre at (74, 74), beyond the radius of 24.
    EXPECT_EQ(image.At(150, 100), (Rgba{255, 0, 0, 255})) << "the middle";
    EXPECT_EQ(image.At(50, 75), (Rgba{255, 0, 0, 255})) << "the left edge between the corners";
    EXPECT_EQ(image.At(51, 51), (Rgba{0, 0, 0, 255})) << "outside the rounded corner";
    EXPECT_EQ(image.At(248, 148), (Rgba{0, 0, 0, 255})) << "outside the bottom-right corner";
    EXPECT_EQ(image.At(49, 100), (Rgba{0, 0, 0, 255})) << "left of the panel";
}

TEST_F(UiDrawing, PressedAndDisabledButtonsLookDifferent) {
    int clicks = 0;
    auto button = MakeButton("Play", canvas, 100, 100, 400, 200, clicks);
    // Takes a new screenshot at each call, so it shows the button as it is at that moment.
    const auto middle = [&] { return Shot().At(150, 100); };
    const Rgba normal = middle();
    EXPECT_EQ(normal, (Rgba{255, 255, 255, 255}));

    ui.PointerDown(150, 100);
    const Rgba pressed = middle();
    ui.PointerUp(150, 100);
    EXPECT_LT(pressed.r, 230) << "pressed is darker";

    button->interactable = false;
    const Rgba disabled = middle();
    EXPECT_LT(disabled.r, 200) << "disabled is dim";
    EXPECT_NE(disabled, pressed);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiDrawing, TextIsDrawnInsideItsRect) {
    auto label = MakeBox("Title", canvas, 0, 0, 1080, 200)->AddComponent<Label>();
    label->text = "Убежище";
    label->fontSize = 72;
    label->color = {0, 1, 0, 1};
    const Image image = Shot();
    int lit = 0;
    int outside = 0;
    // The label fills rows 0 to 99 of the output; the scan goes on to row 199 to catch text that
    // spills out below.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 540; ++x) {
            if (image.At(x, y).g > 128) ++(y < 100 ? lit : outside);
        }
    }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(UiDrawing, ANewRendererGetsNewTexturesAndTheOldOnesAreLeftToIt) {
    auto label = MakeBox("Title", canvas, 0, 0, 1080, 200)->AddComponent<Label>();
    label->text = "Ninefold";
    MakeBox("Panel", canvas, 0, 300, 400, 400)->AddComponent<UiImage>()->cornerRadius = 40;
    world.Run(2);
    // Two frames but one rendering: an unchanged label keeps its texture.
    EXPECT_EQ(label->Block().RenderCount(), 1);
    ASSERT_TRUE(render.UseOffscreen(540, 960));  // the old renderer and its textures are gone
    world.Run(2);
    EXPECT_EQ(label->Block().RenderCount(), 2);
    render.UseNone();
    world->Destroy(label->Owner());  // its textures died with the renderer: nothing to free
    world.Run(1);
}

}  // namespace nf::test
