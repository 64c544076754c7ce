#include <gtest/gtest.h>

#include "app/Climb.h"
#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameManager.h"
#include "game/core/RegisterGameTypes.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;

constexpr float kFrame = 1.0f / 60.0f;

// The climb scene as the command line opens it, played headless: the bot taps start, walks into
// the first circle's farm tunnel and climbs it with the real character for a minute of game time.
TEST(Climb, ABotClimbsTheFirstFarmLevelForAMinuteWithoutAnError) {
    nf::test::TestWorld world;
    nf::InstallEngine(*world);
    RegisterGameTypes(world->Types());
    world->Service<nf::RenderSystem>().UseNone(540, 960);
    world->Service<nf::Input>().SetScreenSize(540, 960);
    app::ClimbOptions options;
    options.language = "en";
    const nf::Ref<app::ClimbBot> bot = app::LoadClimb(*world, options);
    ASSERT_TRUE(bot);
    // A minute of climbing plus the menu and the walk into the tunnel, with room to spare.
    for (int frame = 0; frame < 75 * 60 && !bot->Finished(); ++frame)
        world.Run(1, kFrame);

    ASSERT_TRUE(bot->Finished());
    const app::ClimbSummary& climb = bot->Summary();
    EXPECT_GE(climb.played, 60.0);
    EXPECT_GE(climb.layers, 5) << "several layers climbed";
    EXPECT_GT(climb.height, 20.0f);
    EXPECT_GE(climb.souls, 1);
    EXPECT_EQ(GameManager::Instance().CurrentCircleOfHell(), CirclesOfHell::First);
    EXPECT_TRUE(world.log->Contains(LogLevel::Info, "Climb: 60 s of game time in the First"));
    for (const auto& line : world.log->Texts(LogLevel::Error))
        ADD_FAILURE() << line;
}

}  // namespace
}  // namespace ninefold
