/*
 * Checks the showcase scene offscreen: once by a saved screenshot, and twice by scripts that tap
 * and steer. The fixture builds a new world for each test and loads the scene into it. A script
 * test calls the runner's BeforeFrame and then runs the world for one frame, again and again, so
 * the input is in place before the frame that uses it. The outcome is read from the world's
 * objects, its audio requests and its log.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Showcase.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Label.h"
#include "support/TestWorld.h"

namespace ninefold::app {
namespace {

class ShowcaseTest : public ::testing::Test {
protected:
    ShowcaseTest() {
        nf::InstallEngine(*world);
        world->Service<nf::RenderSystem>().UseOffscreen(540, 960);
        EXPECT_TRUE(LoadShowcase(*world, "en"));
    }
    std::string Shot(const char* name) {
        return (std::filesystem::path(world->GetDataFolder().Root()) / name).string();
    }
    nf::test::TestWorld world;
};

TEST_F(ShowcaseTest, HeadlessScreenshotShowsTheScene) {
    world.Run(60, 1.0f / 60);
    const std::string path = Shot("showcase.png");
    ASSERT_TRUE(world->Service<nf::RenderSystem>().Screenshot(path));
    std::string error;
    const auto image = nf::Image::Load(path, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->Width(), 540);
    ASSERT_EQ(image->Height(), 960);
    // The scene is more than its clear colour: the floor, the panel and the ember button and
    // title all stand out from the night-blue background.
    int differing = 0;
    const auto background = image->At(5, 400);
    // One pixel in 64 is sampled, 68 columns by 120 rows, which makes 8160 samples. The bound
    // below is 518400 / 64 / 5 = 1620, so at least 1621 of them must differ.
    for (int y = 0; y < 960; y += 8) {
        for (int x = 0; x < 540; x += 8) {
            if (image->At(x, y) != background) ++differing;
        }
    }
    EXPECT_GT(differing, 540 * 960 / 64 / 5) << "at least a fifth of the samples show something";
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 0);
}

TEST_F(ShowcaseTest, ScriptTapsTheButtonAndSteersTheImpRight) {
    ScriptRunner runner(*world, ParseScript("tap @TapButton\n"
                                            "axis 1\n"
                                            "wait 1\n"
                                            "tap @TapButton\n"
                                            "wait 0.1\n"));
    const float startX = world->Find("Imp")->GetTransform().Position().x;
    // The waits add up to 1.1 s, about 66 frames. The cap of 200 ends the loop if the script never
    // finishes, and the assertion after it then fails instead of the test hanging.
    for (int frame = 0; frame < 200 && !runner.Finished(); ++frame) {
        runner.BeforeFrame();
        world.Run(1, 1.0f / 60);
    }
    ASSERT_TRUE(runner.Finished());
    EXPECT_EQ(runner.ExitCode(), 0);
    EXPECT_EQ(world->Find("TapCounter")->GetComponent<nf::Label>()->text, "Taps: 2  ·  Нажатий: 2");
    EXPECT_GT(world->Find("Imp")->GetTransform().Position().x, startX + 2)
        << "a second at full axis carries the imp about four units right (or round the edge)";
    int clicks = 0;
    for (const auto& request : world->Service<nf::AudioSystem>().Requests()) {
        if (request.clip == "click") ++clicks;
    }
    EXPECT_EQ(clicks, 2);
}

TEST_F(ShowcaseTest, ScriptFailsOnAnElementThatIsNotThere) {
    ScriptRunner runner(*world, ParseScript("wait 0.1\ntap @Nowhere\n"));
    for (int frame = 0; frame < 30 && !runner.Finished(); ++frame) {
        runner.BeforeFrame();
        world.Run(1, 1.0f / 60);
    }
    EXPECT_EQ(runner.ExitCode(), 1);
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Error, "Script line 2"));
}

}  // namespace
}  // namespace ninefold::app
