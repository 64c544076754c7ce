/*
 * Tests sprite animation from two sides: playback driven by game time, and controllers read from
 * JSON files. The playback fixture builds controllers in memory, attaches them to an object, steps
 * the world in 0.02 s ticks and compares the renderer's sprite with three loaded ones. The file
 * tests write their own asset folder, start a world on it and check the parsed clips or the exact
 * errors. Timings are chosen to land on or just beside a frame boundary, so a change of rate or
 * step moves the expected sprites.
 */
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/TempDir.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "support/TestWorld.h"

namespace nf::test {
namespace {

class Animation : public ::testing::Test {
protected:
    // Render types are registered before anything is loaded. The three sprites are kept so that
    // tests can tell by identity which frame is on show.
    Animation() : world(TestOptions(NINEFOLD_FIXTURES_DIR)) {
        RegisterRenderTypes(world->Types());
        auto& sprites = world->Service<SpriteLibrary>();
        box = sprites.Load("box");
        white = sprites.Load("white");
        half = sprites.Load("half");
    }
    // Adds the controller straight to the asset store, so no file is needed. Leaving defaultClip
    // empty is used with single-clip controllers, where that clip is the one that starts.
    Ref<AnimationController> Controller(std::string name, std::vector<AnimationClip> clips,
                                        std::string defaultClip = "") {
        auto controller = std::make_unique<AnimationController>();
        controller->clips = std::move(clips);
        controller->defaultClip = std::move(defaultClip);
        return world->GetAssets().Add(name, std::move(controller));
    }
    // The renderer is in place before the controller is set, because setting it shows the first
    // frame at once. The fixture keeps only the latest renderer, so a second call makes it refer
    // to the new object.
    Ref<Animator> Animated(Ref<AnimationController> controller) {
        auto object = world->CreateObject("imp");
        renderer = object->AddComponent<SpriteRenderer>();
        auto animator = object->AddComponent<Animator>();
        animator->SetController(std::move(controller));
        return animator;
    }
    TestWorld world;
    Ref<Sprite> box, white, half;
    Ref<SpriteRenderer> renderer;
};

TEST_F(Animation, FramesAdvanceWithGameTimeAndLoop) {
    // A clip lists its name, frames, frames per second and whether it loops. At 10 a second each
    // frame lasts 0.1 s, so three frames give 0.3 s.
    auto animator = Animated(Controller("c", {{"walk", {box, white, half}, 10, true}}));
    EXPECT_EQ(renderer->GetSprite(), box) << "the default clip shows its first frame at once";
    EXPECT_FLOAT_EQ(animator->CurrentClipLength(), 0.3f);
    world.Run(4, 0.02f);  // 0.08 s
    EXPECT_EQ(renderer->GetSprite(), box);
    // The fifth tick lands right on the 0.1 s boundary, and the frame must change on that tick,
    // not one later.
    world.Run(1, 0.02f);  // 0.10 s
    EXPECT_EQ(renderer->GetSprite(), white);
    world.Run(5, 0.02f);  // 0.20 s
    EXPECT_EQ(renderer->GetSprite(), half);
    world.Run(5, 0.02f);  // 0.30 s: round again
    EXPECT_EQ(renderer->GetSprite(), box);
    EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(Animation, AFrozenClockHoldsTheFrame) {
    Animated(Controller("c", {{"walk", {box, white}, 10, true}}));
    // With a scale of zero, 20 ticks add no game time. At a scale of two, three ticks add 0.12 s,
    // which passes the first boundary.
    world->GetTime().SetTimeScale(0);
    world.Run(20, 0.02f);
    EXPECT_EQ(renderer->GetSprite(), box);
    world->GetTime().SetTimeScale(2);
    world.Run(3, 0.02f);  // 0.12 s of game time
    EXPECT_EQ(renderer->GetSprite(), white);
}

TEST_F(Animation, AOneShotClipHoldsItsLastFrameAndStopsPlaying) {
    auto animator = Animated(
        Controller("c", {{"idle", {box}, 5, true}, {"jump", {white, half}, 10, false}}, "idle"));
    EXPECT_EQ(animator->CurrentClip(), "idle");
    ASSERT_TRUE(animator->Play("jump"));
    EXPECT_EQ(renderer->GetSprite(), white);
    EXPECT_FLOAT_EQ(animator->CurrentClipLength(), 0.2f);
    // Nine ticks make 0.18 s: the second frame has been up since 0.1 s, but the clip runs to 0.2 s
    // and still counts as playing. The tenth tick ends it.
    world.Run(9, 0.02f);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(renderer->GetSprite(), half);
    world.Run(1, 0.02f);
    EXPECT_FALSE(animator->IsPlaying());
    world.Run(10, 0.02f);
    EXPECT_EQ(renderer->GetSprite(), half);
}

TEST_F(Animation, UnknownClipIsReportedAndTheCurrentOneGoesOn) {
    auto animator = Animated(Controller("c", {{"idle", {box, white}, 10, true}}));
    // A failed Play must leave the running clip as it was, so a misspelt name costs an error line
    // and not the animation.
    EXPECT_FALSE(animator->Play("fly"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "fly"));
    EXPECT_EQ(animator->CurrentClip(), "idle");
}

TEST_F(Animation, SwappingTheControllerStartsItsDefaultClip) {
    auto animator = Animated(Controller("plain", {{"idle", {box, white}, 10, true}}));
    world.Run(6, 0.02f);
    EXPECT_EQ(renderer->GetSprite(), white);
    // The default is listed second on purpose: picking the first clip would show half instead of
    // white.
    auto skin =
        Controller("skin", {{"spin", {half}, 4, true}, {"idle", {white, box}, 10, true}}, "idle");
    animator->SetController(skin);
    EXPECT_EQ(animator->Controller(), skin);
    EXPECT_EQ(animator->CurrentClip(), "idle");
    // White was also on show before the swap, but carrying over the 0.12 s already played would
    // select the new clip's second frame, box. Seeing white therefore proves that the time was
    // reset.
    EXPECT_EQ(renderer->GetSprite(), white) << "the new clip starts from its first frame";
    world.Run(5, 0.02f);
    EXPECT_EQ(renderer->GetSprite(), box);
}

TEST_F(Animation, BecomingActiveAgainRestartsTheDefaultClip) {
    auto animator = Animated(
        Controller("c", {{"idle", {box}, 5, true}, {"jump", {white, half}, 10, false}}, "idle"));
    animator->Play("jump");
    // Turning the owner off and on drops the one-shot clip in progress; it is not resumed.
    animator->Owner().SetActive(false);
    animator->Owner().SetActive(true);
    EXPECT_EQ(animator->CurrentClip(), "idle");
    EXPECT_EQ(renderer->GetSprite(), box);
}

// Frames shown later are made ready when the clip starts, not when they come up in play; before
// the first frame the output's scale is unknown, so nothing is made yet.
TEST_F(Animation, AStartingClipMakesAllItsFramesReadyToDraw) {
    AddCamera(*world);
    auto& render = world->Service<RenderSystem>();
    ASSERT_TRUE(render.UseOffscreen(54, 96));
    auto early = Animated(Controller("early", {{"walk", {box, white}, 10, true}}));
    EXPECT_FALSE(white->IsRasterised());
    // The first drawn frame settles the output scale. The early clip's white frame stays unmade,
    // as it has not come up yet.
    world.Run(1);
    EXPECT_FALSE(white->IsRasterised()) << "only the frame on show is drawn";

    // Started after a frame has been drawn, this clip can prepare its sprites at once, with no Run
    // in between.
    auto later = Animated(Controller("later", {{"walk", {box, white, half}, 10, true}}));
    EXPECT_TRUE(white->IsRasterised());
    EXPECT_TRUE(half->IsRasterised());
    // Both objects use box, yet the count is three: textures belong to sprites and are shared, not
    // made per object.
    EXPECT_EQ(render.TextureCount(), 3);
    // Fifteen ticks make 0.3 s, one full round of the later clip, so each of its frames has had
    // its turn.
    world.Run(15, 0.02f);
    EXPECT_EQ(render.TextureCount(), 3) << "drawing them later makes nothing new";
}

TEST(AnimationControllerFile, ClipsAndSpritesReadByName) {
    // Declared before the world, so it is destroyed after it, and the folder outlives whatever
    // reads from it.
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "sprites");
    std::filesystem::create_directories(dir.Path() / "data");
    // The world's asset root is the temporary folder, so the sprites named with @ in the JSON have
    // to be copied there first.
    for (const char* name : {"box.svg", "white.svg"}) {
        std::filesystem::copy_file(std::string(NINEFOLD_FIXTURES_DIR) + "/sprites/" + name,
                                   dir.Path() / "sprites" / name);
    }
    // The stream is a temporary that closes at the end of this statement, which puts the text on
    // disk before the world loads it.
    std::ofstream(dir.File("data/Imp.json")) << R"({ "type": "AnimationController",
        "defaultClip": "walk",
        "clips": [ { "name": "idle", "frames": ["@box"] },
                   { "name": "walk", "fps": 8, "loop": false, "frames": ["@box", "@white"] } ] })";
    // Carries three mistakes at once: a default naming no clip, a rate of zero and an empty frame
    // list. Each must be reported, so checking may not stop at the first.
    std::ofstream(dir.File("data/Broken.json")) << R"({ "type": "AnimationController",
        "defaultClip": "run", "clips": [ { "name": "idle", "fps": 0, "frames": [] } ] })";

    TestWorld world(TestOptions(dir.Path().string()));
    RegisterRenderTypes(world->Types());
    auto& sprites = world->Service<SpriteLibrary>();
    auto imp = world->GetAssets().Load<AnimationController>("Imp");
    ASSERT_TRUE(imp);
    ASSERT_EQ(imp->clips.size(), 2u);
    // The named default wins over list order: walk is the second clip.
    EXPECT_EQ(imp->DefaultClip()->name, "walk");
    EXPECT_FLOAT_EQ(imp->clips[0].fps, 12) << "the default rate";
    EXPECT_FALSE(imp->clips[1].loop);
    EXPECT_EQ(imp->clips[1].frames[1], sprites.Load("white"));
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);

    EXPECT_FALSE(world->GetAssets().Load<AnimationController>("Broken"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "no frames"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "positive fps"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "\"run\""));
}

TEST(AnimationControllerFile, NumbersThatWouldSizeTooMuchWorkAreRefusedWithTheirValueAndRange) {
    std::string manyFrames = "[";
    // 300 frames is above the limit of 256 for one clip.
    for (int i = 0; i < 300; ++i)
        manyFrames += std::string(i ? "," : "") + "\"@box\"";
    manyFrames += "]";
    const struct {
        std::string clip;
        const char* reason;
    } cases[] = {
        {R"({ "name": "idle", "frames": )" + manyFrames + " }",
         "Animation controller \"Imp\": clips[1].frames: 300 is outside 1..256"},
        {R"({ "name": "idle", "fps": 1e9, "frames": ["@box"] })",
         "Animation controller \"Imp\": clips[1].fps: 1000000000 is outside 0..240"},
        {R"({ "name": "idle", "fps": 241, "frames": ["@box"] })",
         "Animation controller \"Imp\": clips[1].fps: 241 is outside 0..240"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        TempDir dir;
        std::filesystem::create_directories(dir.Path() / "sprites");
        std::filesystem::create_directories(dir.Path() / "data");
        std::filesystem::copy_file(std::string(NINEFOLD_FIXTURES_DIR) + "/sprites/box.svg",
                                   dir.Path() / "sprites" / "box.svg");
        // The clip placed first is valid, with its rate right at the upper limit of 240. Only the
        // second can fail, which is why the expected errors say clips[1], and 241 shows that the
        // limit is exact.
        std::ofstream(dir.File("data/Imp.json")) << R"({ "type": "AnimationController", "clips": [
                 { "name": "walk", "fps": 240, "frames": ["@box"] }, )"
                                                 << c.clip << " ] }";
        TestWorld world(TestOptions(dir.Path().string()));
        RegisterRenderTypes(world->Types());
        world->Service<SpriteLibrary>();
        EXPECT_FALSE(world->GetAssets().Load<AnimationController>("Imp"));
        const auto texts = world.log->Texts(LogLevel::Error);
        // Exactly two errors in this order: the reason, then the loader's rejection. Comparing
        // whole texts also fixes how numbers are printed, so 1e9 must appear as 1000000000.
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], c.reason);
        EXPECT_EQ(texts[1], "data/Imp.json: the data asset \"Imp\" was rejected");
    }
}

}  // namespace
}  // namespace nf::test
