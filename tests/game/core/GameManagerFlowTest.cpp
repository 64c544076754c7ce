/*
 * Plays whole rounds of the game through the game manager: start, farm or story tunnel, return to
 * the safe area, game over and hard reset. The fixture assembles the world from templates, so each
 * call runs through the real level controller, generator, screens and stored progress. A round
 * begins with StartGame, a TryStart call then swaps the character and loads a level, and
 * PlayerTPtoSafeArea settles the run by paying out, opening a circle or doing neither. The isFarm
 * and isStory flags carry the kind of run from start to settlement, which is why many tests check
 * that they are cleared.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "game/common/GameDataStorageSO.h"
#include "game/core/BlackoutView.h"
#include "game/core/BuildScreens.h"
#include "game/core/GameManager.h"
#include "game/core/RegisterGameTypes.h"
#include "game/core/StateMachine.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/level/LevelGenerator.h"
#include "game/player/PlayerController.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SoundManager.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestWorld;

// The authored game manager, level controller and screens over the real assets, with a silent
// sound manager (the whole sound template renders music no test listens to).
class GameManagerFlow : public ::testing::Test {
protected:
    // The order matters: the localization, sound and level objects stand before the game manager
    // is copied, and the screens are built last because the manager's view link is taken from
    // them. The closing Run lets the world advance once before a test begins.
    GameManagerFlow() {
        nf::InstallEngine(*world);
        RegisterGameTypes(world->Types());
        world->Service<nf::RenderSystem>().UseNone(1080, 1920);
        world->GetPrefs().SetString("curInsLang", "en");
        world->CreateObject("Localization")->AddComponent<LocalizationManager>();
        auto sound = world->CreateObject("Sound");
        // Kept inactive while it is put together, so that both audio outputs are assigned before
        // the sound manager first becomes active.
        sound->SetActive(false);
        auto sounds = sound->AddComponent<SoundManager>();
        sounds->sfxSource = sound->AddComponent<nf::AudioOutput>();
        sounds->backgroundSource = sound->AddComponent<nf::AudioOutput>();
        sound->SetActive(true);
        Copy("CameraRig");
        level = Copy("LevelController")->GetComponent<LevelControllerSingleton>();
        generator = level->Owner().GetComponent<LevelGenerator>();
        generator->observableObject = world->CreateObject("Observer");
        manager = Copy("GameManager")->GetComponent<GameManager>();
        machine = BuildScreens(*world);
        manager->gView = machine->UI()->GameView();
        storage = manager->GameDataStorageSo();
        world.Run(1);
    }
    nf::Ref<nf::SceneObject> Copy(const char* name) {
        const auto original = world->GetAssets().LoadTemplate(name);
        return original ? world->Instantiate(*original) : nullptr;
    }
    // Looked up by tag at each call, because StartGame and the tunnels replace the character and a
    // kept reference would go empty.
    nf::Ref<nf::SceneObject> Player() { return world->FindWithTag("Player"); }
    // A missing key reads as 0, so a check for a positive amount also proves that the key was
    // written.
    int Prefs(const std::string& key) { return world->GetPrefs().GetInt(key, 0); }
    // A run of the current circle's farm or story tunnel that reaches its end at once.
    void FinishTunnel(bool story) {
        // The first flag of PlayerTPtoSafeArea stands for a run that reached its end; giving up is
        // the call with the two flags swapped. The short run in between lets the tunnel get going
        // before it is settled.
        story ? manager->TryStartStoryTunnel() : manager->TryStartFarmTunnel();
        world.Run(2);
        manager->PlayerTPtoSafeArea(true, false);
    }
    int Errors() { return world.log->Count(LogLevel::Error); }

    TestWorld world;
    nf::Ref<LevelControllerSingleton> level;
    nf::Ref<LevelGenerator> generator;
    nf::Ref<GameManager> manager;
    nf::Ref<StateMachine> machine;
    nf::Ref<GameDataStorageSO> storage;
};

TEST_F(GameManagerFlow, TheFirstGameStartsInTheQuestionnairesCircleWithTheStartResources) {
    // The stored answer counts from zero: 3 leads to the fourth circle.
    world->GetPrefs().SetInt("qCompleted", 3);
    manager->StartGame(false, true);

    EXPECT_EQ(manager->CurrentCircleOfHell(), CirclesOfHell::Fourth);
    EXPECT_TRUE(storage->CircleOfHellIsOpen(CirclesOfHell::Fourth));
    EXPECT_EQ(Prefs("FourthCraftMaterialQuantity"), 15);
    EXPECT_EQ(storage->EchoOfSoulQuantity(), 250);
    EXPECT_EQ(Prefs("firstGame111"), 1);
    EXPECT_EQ(storage->CurrentPalyableCircleOfHellId(), -1) << "stored only by a story tunnel";
    ASSERT_TRUE(Player());
    EXPECT_TRUE(manager->IsInSafeArea());
    EXPECT_TRUE(manager->Game->ActiveSelf());
    const nf::Vec3 spot = manager->playerSafeAreaPosition->GetTransform().Position();
    EXPECT_EQ(Player()->GetTransform().Position().x, spot.x);
    EXPECT_EQ(Player()->GetTransform().Position().y, spot.y);
    // A negative reduction adds mana over time, which is the behaviour wanted in the safe area.
    EXPECT_LT(Player()->GetComponent<PlayerController>()->mpReduce, 0) << "mana refills";

    // A second start neither pays again nor leaves a second character.
    manager->StartGame(false, true);
    // A second payment would make this 500; the first start has left its mark under firstGame111.
    EXPECT_EQ(storage->EchoOfSoulQuantity(), 250);
    EXPECT_EQ(world->FindObjectsOfType<PlayerController>().size(), 1u);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(GameManagerFlow, ATunnelRunsItsCirclesLevelFromANewCharacterNearTheFoot) {
    manager->StartGame(false, true);
    // This reference isn't an owner: it turns false once the character is destroyed, which the
    // check after the tunnel start relies on.
    const nf::Ref<nf::SceneObject> hubCharacter = Player();
    manager->TryStartFarmTunnel();
    EXPECT_EQ(level->CurrentLevelId(), 11);
    EXPECT_TRUE(manager->isFarm);
    EXPECT_FALSE(manager->IsInSafeArea());
    EXPECT_FALSE(hubCharacter) << "the safe area's character is replaced";
    ASSERT_TRUE(Player());
    const nf::Vec3 at = Player()->GetTransform().Position();
    EXPECT_GE(at.x, -2);
    EXPECT_LT(at.x, 2);
    // The cast drops any fraction, so together with the bounds above only -2, -1, 0 and 1 pass.
    EXPECT_EQ(at.x, static_cast<int>(at.x));
    EXPECT_TRUE(generator->Generate());
    EXPECT_FALSE(generator->CreatedLayers().IsEmpty());

    // Started straight from the farm run, without a return to the safe area, so the farm flag has
    // to be cleared by the story start itself.
    manager->TryStartStoryTunnel();
    EXPECT_EQ(level->CurrentLevelId(), 12);
    EXPECT_TRUE(manager->isStory);
    EXPECT_FALSE(manager->isFarm) << "a story run after a farm run is no farm run";
}

TEST_F(GameManagerFlow, EveryFarmTunnelPaysExactlyTwoKindsWithinTheirRanges) {
    manager->StartGame(false, true);
    int paidKinds[3] = {0, 0, 0};
    // The choice of rewards varies from run to run, so forty runs are made to see different pairs
    // and amounts.
    for (int run = 0; run < 40; ++run) {
        manager->TryStartFarmTunnel();
        world.Run(2);
        // Counted from here: the climb itself may already have picked up a soul.
        storage->SetEchoOfSoulCount(0);
        storage->SetDemonSoulsCount(0);
        manager->CurrentSafeAreaData()->CraftMaterialQuantity(0);
        manager->PlayerTPtoSafeArea(true, false);
        const int materials = manager->CurrentSafeAreaData()->CraftMaterialQuantity();
        const int souls = storage->EchoOfSoulQuantity();
        const int demons = storage->EchoesOfDemonSoulsQuantity();
        // Each comparison counts as 0 or 1, so the sum is the number of kinds paid. With 5
        // materials, 12 souls and no demon souls it is 1 + 1 + 0 = 2.
        EXPECT_EQ((materials > 0) + (souls > 0) + (demons > 0), 2) << "run " << run;
        if (materials > 0) {
            EXPECT_TRUE(materials >= 3 && materials <= 7) << materials;
        }
        if (souls > 0) {
            EXPECT_TRUE(souls >= 10 && souls <= 19) << souls;
        }
        if (demons > 0) {
            EXPECT_TRUE(demons >= 1 && demons <= 2) << demons;
        }
        paidKinds[0] += materials > 0;
        paidKinds[1] += souls > 0;
        paidKinds[2] += demons > 0;
        EXPECT_FALSE(manager->isFarm);
        EXPECT_EQ(manager->CurrentCircleOfHell(), CirclesOfHell::First);
    }
    // Two kinds per run add up to 80 payments; a zero here would mean that the same pair came up
    // forty times.
    for (const int paid : paidKinds)
        EXPECT_GT(paid, 0) << "each kind is left out sometimes";
}

// A story tunnel opens the next circle and stores it as the playable one; after the ninth the
// first comes again.
TEST_F(GameManagerFlow, AStoryTunnelOpensTheNextCircleAndTheNinthLeadsToTheFirst) {
    // One ordinary step, the step into the last circle and the wrap from the last back to the
    // first.
    const struct {
        CirclesOfHell from;
        CirclesOfHell to;
    } cases[] = {{CirclesOfHell::First, CirclesOfHell::Second},
                 {CirclesOfHell::Eighth, CirclesOfHell::Ninth},
                 {CirclesOfHell::Ninth, CirclesOfHell::First}};
    manager->StartGame(false, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        // Jumps straight to the circle under test, so the cases don't depend on where the previous
        // one ended.
        manager->ChangeSaveAreaTo(c.from);
        FinishTunnel(true);
        EXPECT_EQ(manager->CurrentCircleOfHell(), c.to);
        EXPECT_EQ(manager->CurrentSafeAreaData()->CirclesOfHell(), c.to);
        EXPECT_TRUE(storage->CircleOfHellIsOpen(c.to));
        EXPECT_EQ(storage->CurrentPalyableCircleOfHellId(), static_cast<int>(c.to));
        EXPECT_FALSE(manager->isStory);
        EXPECT_TRUE(manager->IsInSafeArea());
    }
}

TEST_F(GameManagerFlow, GivingUpKeepsTheCirclePaysNothingAndForgetsTheStoryRun) {
    manager->StartGame(false, true);
    // A known balance that differs from the 250 of the first start, so both a payout and a loss of
    // souls would show.
    storage->SetEchoOfSoulCount(40);
    manager->TryStartStoryTunnel();
    manager->PlayerTPtoSafeArea(false, true);
    EXPECT_EQ(manager->CurrentCircleOfHell(), CirclesOfHell::First);
    EXPECT_EQ(storage->EchoOfSoulQuantity(), 40);
    EXPECT_FALSE(storage->CircleOfHellIsOpen(CirclesOfHell::Second));
    EXPECT_TRUE(manager->IsInSafeArea());

    // The next farm run is a farm run only: reaching its end opens no circle.
    manager->CurrentSafeAreaData()->CraftMaterialQuantity(0);
    // If the abandoned story run were still remembered, reaching this end would move the game to
    // the second circle.
    FinishTunnel(false);
    EXPECT_EQ(manager->CurrentCircleOfHell(), CirclesOfHell::First);
    EXPECT_FALSE(storage->CircleOfHellIsOpen(CirclesOfHell::Second));
}

TEST_F(GameManagerFlow, ATunnelWhoseLevelIsMissingLeavesTheCharacterInTheSafeArea) {
    manager->StartGame(false, true);
    // Only the record in memory is changed, to a level number the catalogue doesn't have.
    manager->CurrentSafeAreaData()->CurrentFarmTunnelId(999);
    manager->TryStartFarmTunnel();
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "There is no level 999 in the catalogue"));
    EXPECT_TRUE(manager->IsInSafeArea());
    // A failed start must leave no flag behind, or the next return to the safe area would be
    // settled as a farm run.
    EXPECT_FALSE(manager->isFarm);
    EXPECT_TRUE(generator->CreatedLayers().IsEmpty());
    ASSERT_TRUE(Player());
    // The height tells the two places apart: the character still stands at the safe area's spot,
    // not near the foot of a level.
    EXPECT_EQ(Player()->GetTransform().Position().y,
              manager->playerSafeAreaPosition->GetTransform().Position().y);
}

TEST_F(GameManagerFlow, GameOverRemovesCharacterAndLevelAndHidesTheGame) {
    manager->StartGame(false, true);
    manager->TryStartFarmTunnel();
    world.Run(3);
    manager->PlayerLose(true);
    // The screen is darkened on purpose, so that GameOver has a blackout to end as well as an open
    // lose panel to close.
    machine->UI()->BlackoutView()->StartBlackout();
    manager->GameOver();
    EXPECT_FALSE(Player());
    EXPECT_TRUE(generator->CreatedLayers().IsEmpty());
    EXPECT_FALSE(manager->Game->ActiveSelf());
    EXPECT_FALSE(manager->isFarm || manager->isStory);
    EXPECT_FALSE(manager->restartGamePanel->ActiveSelf());
    EXPECT_FALSE(manager->WaitingAtLosePanel());
    EXPECT_FALSE(machine->UI()->BlackoutView()->Owner().ActiveSelf()) << "never left black";
}

TEST_F(GameManagerFlow, HardResetWipesProgressButKeepsTheDeviceSettings) {
    manager->StartGame(false, true);
    world->GetPrefs().SetString("GDRP", "exist");
    manager->GameHardReset();
    // The start had paid 250, so 0 shows that the balance was wiped and that the reset doesn't
    // hand out start resources again.
    EXPECT_EQ(storage->EchoOfSoulQuantity(), 0);
    // Without this key the next start counts as a first game and pays the start resources once
    // more.
    EXPECT_FALSE(world->GetPrefs().HasKey("firstGame111"));
    EXPECT_FALSE(storage->CircleOfHellIsOpen(CirclesOfHell::First));
    EXPECT_TRUE(world->GetPrefs().HasKey("GDRP"));
    EXPECT_TRUE(world->GetPrefs().HasKey("curInsLang"));
}

}  // namespace
}  // namespace ninefold
