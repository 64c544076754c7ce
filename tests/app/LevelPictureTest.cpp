/*
 * Exercises MakeLevelPicture through its return code, the image file it writes and its log lines,
 * then checks the command-line options that belong to it. The fixture prepares an engine with the
 * game types for the picture tests and places their output in the world's data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/LevelPicture.h"
#include "engine/Engine.h"
#include "engine/render/Image.h"
#include "game/core/RegisterGameTypes.h"
#include "support/TestWorld.h"

namespace ninefold::app {
namespace {

// GoogleTest builds a new fixture for each test, so the log counts start from an empty world.
class LevelPictureTest : public ::testing::Test {
protected:
    LevelPictureTest() {
        nf::InstallEngine(*world);
        RegisterGameTypes(world->Types());
    }
    std::string Out(const char* name) {
        return (std::filesystem::path(world->GetDataFolder().Root()) / name).string();
    }
    int LayerLines() {
        int count = 0;
        // Looking backwards from position 0 can match only at the start, so this counts the lines
        // that begin with "layer ".
        for (const std::string& text : world.log->Texts(nf::LogLevel::Info))
            count += text.rfind("layer ", 0) == 0 ? 1 : 0;
        return count;
    }
    nf::test::TestWorld world;
};

TEST_F(LevelPictureTest, AStoryLevelIsDrawnWholeFromItsFirstLayerToItsEnd) {
    const std::string out = Out("level12.png");
    ASSERT_EQ(MakeLevelPicture(*world, {.levelId = 12, .out = out}), 0);
    std::string error;
    const auto image = nf::Image::Load(out, error);
    ASSERT_TRUE(image) << error;
    // Eight layers of 4 to 6 units, at 48 pixels a unit, 10 units across.
    EXPECT_EQ(image->Width(), 480);
    // Eight layers of at least 4 units come to 8 * 4 * 48 = 1536 pixels, and the picture must be
    // taller than that.
    EXPECT_GT(image->Height(), 8 * 4 * 48);
    EXPECT_EQ(LayerLines(), 8);
    // The bottom layer was switched off while climbing; the picture shows it: some pixel of the
    // lowest 6 units differs from the background.
    const auto background = image->At(2, 2);
    int differing = 0;
    // Samples every fourth pixel both ways: 288 / 4 = 72 rows of 480 / 4 = 120 points, 8640 in
    // all, of which more than 50 must differ.
    for (int y = image->Height() - 6 * 48; y < image->Height(); y += 4) {
        for (int x = 0; x < image->Width(); x += 4)
            differing += image->At(x, y) != background ? 1 : 0;
    }
    EXPECT_GT(differing, 50);
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 0);
}

TEST_F(LevelPictureTest, TheLayerCountCutsALevelShort) {
    const std::string out = Out("level11.png");
    ASSERT_EQ(MakeLevelPicture(*world, {.levelId = 11, .out = out, .layers = 3}), 0);
    EXPECT_EQ(LayerLines(), 3);
    EXPECT_TRUE(std::filesystem::exists(out));
}

TEST_F(LevelPictureTest, AnUnknownLevelOrAnUnwritableFileFails) {
    // An unknown level must fail without leaving a file behind.
    EXPECT_EQ(MakeLevelPicture(*world, {.levelId = 77, .out = Out("none.png")}), 1);
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Error, "no level 77"));
    EXPECT_FALSE(std::filesystem::exists(Out("none.png")));
    // The level is valid here; the failure comes from the folder that does not exist.
    EXPECT_EQ(MakeLevelPicture(*world, {.levelId = 12, .out = Out("missing/dir/x.png")}), 1);
}

TEST(CommandLineTools, ReadsTheLevelPictureAndTheDebugFlag) {
    std::string error;
    const auto line = ParseCommandLine(
        {"--level-picture", "12", "--out", "l.png", "--layers", "5", "--debug"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->levelPicture, 12);
    EXPECT_EQ(line->out, "l.png");
    EXPECT_EQ(line->layers, 5);
    EXPECT_TRUE(line->debug);
    // Without the flag, debug stays false.
    EXPECT_FALSE(ParseCommandLine({"--frames", "3"}, error)->debug);

    // The first list names its type because the loop deduces the element type from it. The rows
    // show that a picture needs --out, that the level must be a number and the layer count above
    // zero, and that --out and --layers are refused without --level-picture.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--level-picture", "12"},
          {"--level-picture", "twelve", "--out", "l.png"},
          {"--level-picture", "12", "--out", "l.png", "--layers", "0"},
          {"--out", "l.png"},
          {"--layers", "4"}}) {
        EXPECT_FALSE(ParseCommandLine(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace ninefold::app
