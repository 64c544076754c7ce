#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "engine/platform/TempDir.h"
#include "engine/render/Image.h"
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
        return [&calls, name](SDL_Renderer&, int w, int h) {
            calls.push_back(name + ":" + std::to_string(w) + "x" + std::to_string(h));
        };
    };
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
    ASSERT_TRUE(render.UseOffscreen(8, 8));
    EXPECT_FALSE(render.Screenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "shot.png"));
}

}  // namespace
}  // namespace nf::test
