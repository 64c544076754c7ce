/*
 * Checks that the debug panel starts hidden and that F1 flips it. The engine and the game types
 * are installed before any object is created, and key presses then go through the Input service
 * while frames run.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/DebugPanel.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "game/core/RegisterGameTypes.h"
#include "game/core/TestLevelUI.h"
#include "game/presentation/LocalizationManager.h"
#include "support/TestWorld.h"

namespace ninefold::app {
namespace {

TEST(DebugPanel, StartsHiddenAndF1ShowsAndHidesIt) {
    nf::test::TestWorld world;
    nf::InstallEngine(*world);
    RegisterGameTypes(world->Types());
    world->Service<nf::RenderSystem>().UseNone(1080, 1920);
    world->CreateObject("Localization")->AddComponent<LocalizationManager>();
    const auto panel = AddDebugPanel(*world);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->GetComponent<TestLevelUI>());
    world.Run(2);
    EXPECT_FALSE(panel->ActiveInHierarchy());

    nf::Input& input = world->Service<nf::Input>();
    // The first pass expects the panel shown, the second hidden again.
    for (const bool shown : {true, false}) {
        input.PressKey(SDLK_F1);
        world.Run(1);
        input.ReleaseKey(SDLK_F1);
        // Runs on after the release, so a panel that flipped back when the key came up would be
        // caught.
        world.Run(3);
        EXPECT_EQ(panel->ActiveInHierarchy(), shown);
    }
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 0);
}

}  // namespace
}  // namespace ninefold::app
