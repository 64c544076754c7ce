/*
 * Checks how sprites named in an asset directory become sizes first and pixels later. Loading a
 * name reads just enough to know the size in world units, so a sprite can be placed before it is
 * rasterised; pixels come when a frame is drawn by an offscreen backend, or straight from a
 * request for a given scale. Names that cannot be loaded give a 1 x 1 placeholder and a logged
 * error instead of a null. The fixture's tests share one world over the fixtures directory, while
 * the PNG tests write their own files into a temporary directory first and then build a world on
 * it.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/platform/TempDir.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwarePictureCache.h"
#include "support/TestWorld.h"

namespace nf::test {
namespace {

class Sprites : public ::testing::Test {
protected:
    Sprites() : world(TestOptions(NINEFOLD_FIXTURES_DIR)) {}
    SpriteLibrary& Library() { return world->Service<SpriteLibrary>(); }
    TestWorld world;
};

TEST_F(Sprites, SizeComesFromTheViewBoxOrTheWidthAndHeightInHundredths) {
    EXPECT_EQ(Library().Load("box")->Size(), (Vec2{1, 0.5f}));
    EXPECT_EQ(Library().Load("white")->Size(), (Vec2{1, 1}));
    EXPECT_EQ(Library().Load("half")->Size(), (Vec2{2, 1}));
    // A size that had to be guessed or replaced by a placeholder would have logged an error, so a
    // zero count shows that the three sizes were really read.
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(Sprites, TheSameNameGivesTheSameSprite) {
    // Compares the references rather than the sizes: renderers naming the same sprite must share
    // one object, and with it one set of pixels.
    EXPECT_EQ(Library().Load("box"), Library().Load("box"));
}

TEST_F(Sprites, AnSvgIsRasterisedOnlyWhenFirstDrawn) {
    AddCamera(*world);
    auto renderer = AddSprite(*world, "box", {0, 0, 0});
    const Ref<Sprite> box = renderer->GetSprite();
    EXPECT_FALSE(box->IsRasterised()) << "loading reads the size only";
    world.Run(3);
    EXPECT_FALSE(box->IsRasterised()) << "nothing is drawn without a backend";

    auto& render = world->Service<RenderSystem>();
    // ASSERT rather than EXPECT, as without a backend nothing is drawn and the checks below would
    // mean nothing.
    ASSERT_TRUE(render.UseOffscreen(54, 96));
    world.Run(1);
    EXPECT_TRUE(box->IsRasterised());
    EXPECT_EQ(render.TextureCount(), 1);
    world.Run(2);
    EXPECT_EQ(render.TextureCount(), 1) << "textures are made once, not every frame";
    // This is the first load of "white" in the test, made while a backend is already active, so
    // even then loading alone must not produce pixels.
    EXPECT_FALSE(Library().Load("white")->IsRasterised()) << "an undrawn sprite stays cheap";
}

TEST_F(Sprites, AMissingSpriteIsReportedOnceAndStandsInAsAPlaceholder) {
    const Ref<Sprite> missing = Library().Load("no_such_sprite");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->IsPlaceholder());
    EXPECT_EQ(missing->Size(), (Vec2{1, 1}));
    // The placeholder is kept under the missing name: the second load returns the same object and
    // the error count below stays at one, so a sprite asked for again and again cannot flood the
    // log.
    EXPECT_EQ(Library().Load("no_such_sprite"), missing);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 1);
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "no_such_sprite"));
}

TEST_F(Sprites, BadNamesAndUnreadableSizesAreReportedAsPlaceholders) {
    for (const char* name : {"../escape", "/abs", "nosize"}) {
        SCOPED_TRACE(name);
        // Cleared on each pass so that the error found below must come from this name and not from
        // the one before it.
        world.log->lines.clear();
        EXPECT_TRUE(Library().Load(name)->IsPlaceholder());
        EXPECT_TRUE(world.log->Contains(LogLevel::Error, name));
    }
}

TEST_F(Sprites, ASizeFarPastTheScreenIsReportedWithItsRangeAndStandsInAsAPlaceholder) {
    for (const char* name : {"huge_box", "huge_size", "endless_box"}) {
        SCOPED_TRACE(name);
        world.log->lines.clear();
        const Ref<Sprite> sprite = Library().Load(name);
        EXPECT_TRUE(sprite->IsPlaceholder());
        EXPECT_EQ(sprite->Size(), (Vec2{1, 1}));
        // The pieces join to, for example, "sprites/huge_box.svg: its size", so the message has to
        // name the file as well as the problem.
        EXPECT_TRUE(world.log->Contains(LogLevel::Error,
                                        std::string("sprites/") + name + ".svg: its size"));
        EXPECT_TRUE(world.log->Contains(LogLevel::Error, "is outside 0..64"));
    }
}

TEST_F(Sprites, ATemplateNamingAMissingSpriteStillLoads) {
    // The result is dropped: the call is there so that the sprite library exists by the time the
    // parser meets "@gone".
    Library();
    world->Types().Add<SpriteRenderer>();
    const Json json =
        Json::parse(R"({ "components": [ { "type": "SpriteRenderer", "sprite": "@gone" } ] })");
    auto templ = world->GetAssets().ParseTemplate("t", json, "t.json");
    ASSERT_TRUE(templ);
    // A missing picture must not cost the whole template, so the component is kept and holds a
    // placeholder.
    EXPECT_TRUE(templ->GetComponent<SpriteRenderer>()->GetSprite()->IsPlaceholder());
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "gone"));
}

TEST(SpritePng, APngTakesItsSizeFromItsHeaderAndDraws) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "sprites");
    {
        // A 50 x 150 picture made by the offscreen backend itself.
        TestWorld painter;
        auto& render = painter->Service<RenderSystem>();
        ASSERT_TRUE(render.UseOffscreen(50, 150));
        // Nothing is added to this world, so the clear colour alone fills the screenshot.
        render.SetClearColor({0, 1, 0, 1});
        ASSERT_TRUE(render.Screenshot(dir.File("sprites/green.png")));
    }
    TestWorld world(TestOptions(dir.Path().string()));
    auto renderer = AddSprite(*world, "green", {0, 0, 0});
    // A hundred pixels make one world unit: 50 / 100 = 0.5 wide and 150 / 100 = 1.5 tall.
    EXPECT_EQ(renderer->GetSprite()->Size(), (Vec2{0.5f, 1.5f}));
    EXPECT_FALSE(renderer->GetSprite()->IsRasterised());
    AddCamera(*world);
    ASSERT_TRUE(world->Service<RenderSystem>().UseOffscreen(54, 96));
    world.Run(1);
    EXPECT_TRUE(renderer->GetSprite()->IsRasterised());
    // Rasterised alone would not prove success, as the pixels could be a placeholder's; both
    // checks together show that the file was decoded.
    EXPECT_FALSE(renderer->GetSprite()->IsPlaceholder());
}

TEST(SpritePng, ADamagedFileIsReportedWhenDrawnAndShownAsAPlaceholder) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "sprites");
    {
        // A valid header promising a picture that is not there.
        std::ofstream out(dir.File("sprites/torn.png"), std::ios::binary);
        const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                      'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 64};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
    }
    TestWorld world(TestOptions(dir.Path().string()));
    auto renderer = AddSprite(*world, "torn", {0, 0, 0});
    EXPECT_FALSE(renderer->GetSprite()->IsPlaceholder()) << "the header is all loading reads";
    AddCamera(*world);
    ASSERT_TRUE(world->Service<RenderSystem>().UseOffscreen(54, 96));
    // Two frames, so that the single error counted below also shows that the failed decoding is
    // not reported again each time the sprite is drawn.
    world.Run(2);
    EXPECT_TRUE(renderer->GetSprite()->IsPlaceholder());
    EXPECT_EQ(world.log->Count(LogLevel::Error), 1);
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "torn"));
}

// Scaled to a size that is not a whole number of its own units, the rasteriser can round a
// pixel up; the picture still comes out at exactly the size asked for, so it is drawn as a copy.
TEST_F(Sprites, AnSvgIsRasterisedAtExactlyItsSizeInPixels) {
    const Ref<Sprite> tall = Library().Load("tall");
    for (const float pixelsPerUnit : {60.0f, 48.0f, 120.0f}) {
        SDL_Surface* pixels = tall->Pixels(pixelsPerUnit, world->GetLog());
        ASSERT_NE(pixels, nullptr);
        // At 60 pixels per unit the 9 x 16 sprite must give 540 x 960, at 48 it must give 432 x
        // 768 and at 120 it must give 1080 x 1920. One pixel more would turn a plain copy into a
        // stretch.
        EXPECT_EQ(pixels->w, std::lround(9 * pixelsPerUnit)) << pixelsPerUnit;
        EXPECT_EQ(pixels->h, std::lround(16 * pixelsPerUnit)) << pixelsPerUnit;
    }
}

// An interface image is shown at its own size in pixels, not the scene's: stretching a picture
// in software costs a sample a pixel where a copy costs nothing. A size that keeps changing
// (a button's press) is not rasterised frame after frame.
TEST_F(Sprites, AnInterfacePictureIsRasterisedAtTheSizeShownOnceThatSizeHolds) {
    SoftwarePictureCache cache;
    Log& log = world->GetLog();
    const Ref<Sprite> box = Library().Load("box");  // 1 x 0.5 units: 60 x 30 in the scene
    // A null picture becomes 0 x 0, so it shows up as a readable mismatch instead of a crash.
    const auto size = [](const SoftwarePicture* picture) {
        return picture ? std::pair{picture->Width(), picture->Height()} : std::pair{0, 0};
    };
    // Starts at 1, so these are the first kSettledAfter - 1 requests for 44 x 22. Each still gets
    // the 60 x 30 scene picture, and the request after the loop is the one that settles.
    for (int i = 1; i < SoftwarePictureCache::kSettledAfter; ++i)
        EXPECT_EQ(size(cache.GetAtSize(*box, 44, 22, 60, log)), (std::pair{60, 30})) << i;
    EXPECT_EQ(size(cache.GetAtSize(*box, 44, 22, 60, log)), (std::pair{44, 22}));
    EXPECT_EQ(size(cache.GetAtSize(*box, 44, 22, 60, log)), (std::pair{44, 22}));
    // Each width from 45 to 49 is asked for once, so no size holds long enough to settle and the
    // scene picture is handed back each time.
    for (int width = 45; width < 50; ++width)
        EXPECT_EQ(size(cache.GetAtSize(*box, width, width / 2, 60, log)), (std::pair{60, 30}));

    // Out of the picture's proportions the rasteriser cannot fill the box: stretched instead.
    for (int i = 0; i <= SoftwarePictureCache::kSettledAfter; ++i)
        EXPECT_EQ(size(cache.GetAtSize(*box, 40, 40, 60, log)), (std::pair{60, 30})) << i;
    const Ref<Sprite> missing = Library().Load("no_such_sprite");
    // One request more than settling takes, and the placeholder still comes back as 16 x 16: it is
    // never remade at the size shown.
    for (int i = 0; i <= SoftwarePictureCache::kSettledAfter; ++i)
        EXPECT_EQ(size(cache.GetAtSize(*missing, 40, 40, 60, log)), (std::pair{16, 16})) << i;
    EXPECT_EQ(world.log->Count(LogLevel::Error), 1) << "only the missing sprite";
}

}  // namespace
}  // namespace nf::test
