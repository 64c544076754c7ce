/*
 * Checks how the character is carried from a run to the safe area and how a tunnel starts the next
 * run. The fixture builds a headless world with the character at the top and the spot far below; a
 * test then sets off one action by a direct call, a trigger, a button or a tap and steps the world
 * in fixed frames. The lift tests read the character's position, the blackout and whether the lift
 * component still exists. The tunnel tests read the manager's run flags and the current level id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/HookAccess.h"
#include "game/core/BlackoutView.h"
#include "game/core/BuildScreens.h"
#include "game/core/GameManager.h"
#include "game/core/StateMachine.h"
#include "game/level/LevelTestScene.h"
#include "game/player/PlayerController.h"
#include "game/presentation/Follow.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SoundScene.h"
#include "game/safearea/ElevatePlayer.h"
#include "game/safearea/PortalToFarmTunnel.h"
#include "game/safearea/PortalToStoryTunnel.h"
#include "game/safearea/PortalTunnel.h"

namespace ninefold {
namespace {

using nf::LogLevel;

// Seconds of simulated time per frame. It is short enough to check shortly before and shortly
// after the five-second mark: 4.9 s is 98 frames and the next 0.2 s is 4 more.
constexpr float kFrame = 0.05f;

// A lift whose move to the safe area fails, as a broken reward record or scene would make it.
class FailingLift : public ElevatePlayer {
    NF_OBJECT(FailingLift, ElevatePlayer)

public:
    static void Reflect(nf::TypeBuilder<FailingLift>&) {}
    int moves = 0;

protected:
    void MoveToSafeArea() override {
        // Counted before the throw, so a failed attempt still shows up: a count of 1 means the
        // move was tried and not repeated.
        ++moves;
        throw std::runtime_error("the reward record is gone");
    }
};

// The screens with their blackout, the game manager, a level controller with the first
// circle's two tunnels, and the character at the top of a level.
class TunnelTest : public ::testing::Test {
protected:
    TunnelTest() {
        nf::World& world = *scene.world;
        test::InstallHeadlessGame(world);
        world.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
        const auto rig = test::Place(world, "CameraRig");
        manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
        spot = world.CreateObject("PlayerSpot");
        // The x of 3 differs from the character's starting x of 0, so a character that merely
        // falls straight down cannot pass for one that was moved here.
        spot->GetTransform().SetPosition({3, -40, 0});
        manager->playerSafeAreaPosition = spot;
        machine = BuildScreens(world);
        auto layer = scene.LayerTemplate("plain", 4);
        // The level ids tell the tunnels apart in the checks below: a farm start must end on 11
        // and a story start on 12.
        scene.AddLevel(11, {layer, layer});
        scene.AddLevel(12, {layer, layer, layer});
        player = test::Place(world, "Player");
        player->GetTransform().SetPosition({0, 50, 0});
        controller = player->GetComponent<PlayerController>();
        // The camera follows the character from the level's middle, as every start makes it, and
        // keeps to a hub around the spot: the character wraps at the edges of what it shows.
        Follow& follow = *rig->GetComponent<Follow>();
        follow.SetObservableObject(player);
        const auto limit = [&](const char* name, nf::Vec3 at) {
            const auto object = world.CreateObject(name);
            object->GetTransform().SetPosition(at);
            return object;
        };
        // The side limits lie nine units either side of the spot's x of 3, and the floor eight
        // units below its y of -40.
        follow.restrictionLeftX = limit("HubLeft", {-6, -40, 0});
        follow.restrictionRightX = limit("HubRight", {12, -40, 0});
        follow.restrictionBottomY = limit("HubFloor", {0, -48, 0});
        scene.world.Run(1, kFrame);
        follow.SetPursuerPos(0, 0);  // the menu, shown first, took the camera to its own spot
    }

    nf::Ref<BlackoutView> Blackout() const { return machine->UI()->BlackoutView(); }
    // Moved to the spot (gravity may have pulled it a little since) and refilling its mana.
    bool InSafeArea() const {
        const nf::Vec3 at = player->GetTransform().Position();
        // The spot has no floor here, so a live character falls from it: its height says only
        // that it came down from the run above.
        return std::abs(at.x - 3) < 0.01f && at.y < -39 && controller->Mpreduce() < 0;
    }
    // Turns seconds into whole frames. The added 0.5 rounds to the nearest count, because a
    // division that lands just under 98 would otherwise be cut to 97 and shift the timing checks.
    void RunSeconds(float seconds) {
        scene.world.Run(static_cast<int>(seconds / kFrame + 0.5f), kFrame);
    }

    // Declared first, so the world exists before the constructor body fills it and is destroyed
    // after the references below.
    test::LevelTestScene scene;
    nf::Ref<GameManager> manager;
    nf::Ref<nf::SceneObject> spot;
    nf::Ref<StateMachine> machine;
    nf::Ref<nf::SceneObject> player;
    nf::Ref<PlayerController> controller;
};

TEST_F(TunnelTest, TheLiftTakesFiveSecondsUnderTheBlackoutThenClearsAndLeaves) {
    ASSERT_TRUE(controller);
    ASSERT_TRUE(Blackout());
    auto lift = player->AddComponent<ElevatePlayer>();
    lift->ElevatePlayerToSafeArea(controller);
    EXPECT_TRUE(Blackout()->Owner().ActiveSelf());

    RunSeconds(4.9f);
    EXPECT_FALSE(InSafeArea());
    EXPECT_EQ(Blackout()->cover->color.a, 1.0f) << "black well before the move";

    // A pause holds the lift where it is.
    scene.world->GetTime().SetTimeScale(0);
    // Sixty frames pass at time scale zero. With 4.9 s already behind the lift, a countdown that
    // ignored the pause would finish here.
    RunSeconds(3.0f);
    EXPECT_FALSE(InSafeArea());
    scene.world->GetTime().SetTimeScale(1);

    // Four unpaused frames bring the counted time to 5.1 s, just past the move.
    RunSeconds(0.2f);
    EXPECT_TRUE(InSafeArea());
    EXPECT_TRUE(lift);
    EXPECT_EQ(Blackout()->cover->color.a, 1.0f) << "the move happens behind the black";

    // At about 5.6 s the reference turns false because the component is gone, while the blackout
    // object may still be fading; it is checked a second later.
    RunSeconds(0.5f);
    EXPECT_FALSE(lift) << "the lift removes itself once the screen starts clearing";
    RunSeconds(1.0f);
    EXPECT_FALSE(Blackout()->Owner().ActiveSelf());
    EXPECT_FALSE(controller->IsFlying());
    EXPECT_EQ(scene.world.log->Count(LogLevel::Error), 0);
}

// The second call comes at 3 s. After another 4.8 s the first countdown would be at 7.8 s, so
// still being in the run proves that it was dropped; 0.4 s more takes the second one to 5.2 s.
TEST_F(TunnelTest, ASecondLiftCallStartsTheFiveSecondsAgain) {
    auto lift = player->AddComponent<ElevatePlayer>();
    lift->ElevatePlayerToSafeArea(controller);
    RunSeconds(3.0f);
    lift->ElevatePlayerToSafeArea(controller);
    RunSeconds(4.8f);
    EXPECT_FALSE(InSafeArea());
    RunSeconds(0.4f);
    EXPECT_TRUE(InSafeArea());
}

TEST_F(TunnelTest, AFailedMoveIsLoggedAndTheScreenStillClears) {
    auto lift = player->AddComponent<FailingLift>();
    lift->ElevatePlayerToSafeArea(controller);
    // Runs just past the five seconds, so the throwing move has happened once and its exception
    // has been caught and logged instead of ending the test.
    RunSeconds(5.2f);
    EXPECT_EQ(lift->moves, 1);
    EXPECT_TRUE(
        scene.world.log->Contains(LogLevel::Error, "!!!!! EXCEPTION - the reward record is gone"));
    // Leaves time for the clearing that follows the move, which has to run even though the move
    // itself threw.
    RunSeconds(2.0f);
    EXPECT_FALSE(lift);
    EXPECT_FALSE(Blackout()->Owner().ActiveSelf()) << "never left black";
}

TEST_F(TunnelTest, TheLevelEndTriggerLiftsThePlayer) {
    auto trigger = scene.world->CreateObject("End")->AddComponent<LevelEndTeleportTrigger>();
    // Calls the trigger hook directly, so no physics overlap is needed. The lift component and the
    // flying state must be there at once, before a frame has run.
    nf::HookAccess::TriggerEnter(*trigger, *player);
    EXPECT_TRUE(player->GetComponent<ElevatePlayer>());
    EXPECT_TRUE(controller->IsFlying());
    RunSeconds(5.2f);
    EXPECT_TRUE(InSafeArea());
}

TEST_F(TunnelTest, EntrancesOfferTheirTunnelToThePlayerAndStartIt) {
    struct Entrance {
        nf::Ref<PortalTunnel> tunnel;
        nf::Ref<nf::SceneObject> panel;
        nf::Ref<nf::SceneObject> big;
        nf::Ref<nf::Button> start;
    };
    auto make = [&](const char* name, bool story) {
        Entrance e;
        e.panel = scene.world->CreateObject(std::string(name) + "Panel");
        e.big = scene.world->CreateObject(std::string(name) + "Big");
        // Both objects start hidden, so finding them active later can only come from the trigger.
        e.panel->SetActive(false);
        e.big->SetActive(false);
        e.start = scene.world->CreateObject("Start", e.panel)->AddComponent<nf::Button>();
        e.tunnel = scene.world->CreateObject(name)->AddComponent<PortalTunnel>();
        e.tunnel->panel = e.panel;
        e.tunnel->bigInteractionButton = e.big;
        e.tunnel->isStory = story;
        e.tunnel->startButtons = {e.start};
        return e;
    };
    // A start replaces the character, so each walk-in is a fresh stand-in.
    auto walker = [&] {
        // Carries nothing but the tag, which is enough for the entrance to accept it as the
        // player.
        auto object = scene.world->CreateObject("Walker");
        object->SetTag("Player");
        return object;
    };
    Entrance farm = make("Farm", false);
    Entrance story = make("Story", true);
    scene.world.Run(1, kFrame);

    nf::HookAccess::TriggerEnter(*story.tunnel, *walker());
    EXPECT_TRUE(story.panel->ActiveSelf());
    EXPECT_TRUE(story.big->ActiveSelf());
    EXPECT_FALSE(farm.panel->ActiveSelf());
    // The walker leaving is a different object from the one that entered, so closing the panel
    // must not depend on remembering who came in.
    nf::HookAccess::TriggerExit(*story.tunnel, *walker());
    EXPECT_FALSE(story.panel->ActiveSelf());
    EXPECT_FALSE(story.big->ActiveSelf());

    nf::HookAccess::TriggerEnter(*story.tunnel, *walker());
    // Presses the button through its event. The panel has to close as part of the start, since no
    // exit trigger follows.
    story.start->Clicked().Invoke();
    EXPECT_FALSE(story.panel->ActiveSelf());
    EXPECT_TRUE(manager->isStory);
    EXPECT_EQ(scene.controller->CurrentLevelId(), 12);
    EXPECT_TRUE(scene.world.log->Contains(LogLevel::Info, "story"));

    // Started straight after the story run, so that the story flag is still set and the farm start
    // has to clear it.
    nf::HookAccess::TriggerEnter(*farm.tunnel, *walker());
    farm.start->Clicked().Invoke();
    EXPECT_TRUE(manager->isFarm);
    EXPECT_FALSE(manager->isStory) << "a farm start is no story run";
    EXPECT_EQ(scene.controller->CurrentLevelId(), 11);
    EXPECT_TRUE(scene.world.log->Contains(LogLevel::Info, "farm"));
}

TEST_F(TunnelTest, TappingATunnelPortalStartsItsTunnel) {
    auto farm = scene.world->CreateObject("FarmPortal")->AddComponent<PortalToFarmTunnel>();
    auto story = scene.world->CreateObject("StoryPortal")->AddComponent<PortalToStoryTunnel>();
    // A tap starts the run directly, with no panel or button between. The story goes first, so the
    // farm tap must also replace a level that is already running.
    nf::HookAccess::Tap(*story);
    EXPECT_TRUE(manager->isStory);
    EXPECT_EQ(scene.controller->CurrentLevelId(), 12);
    nf::HookAccess::Tap(*farm);
    EXPECT_TRUE(manager->isFarm);
    EXPECT_EQ(scene.controller->CurrentLevelId(), 11);
}

}  // namespace
}  // namespace ninefold
