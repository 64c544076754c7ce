/*
 * Assembles the game from the scene asset in dependency order: managers first, then the world
 * under the game manager's root, the safe area, the reward popup and the screens. Links between
 * these parts are made as soon as both ends exist, mostly by searching the world for a component.
 * A missing scene asset, game manager, `Game` root or screen set ends the build with an empty
 * result, but objects made up to then stay in the world. Other gaps leave a link empty and the
 * build goes on.
 */
#include "game/core/BuildMainScene.h"

#include "engine/core/World.h"
#include "game/core/BuildScreens.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameView.h"
#include "game/core/MainSceneSO.h"
#include "game/core/StateMachine.h"
#include "game/core/UIRoot.h"
#include "game/level/LevelGenerator.h"
#include "game/progression/BuildShop.h"
#include "game/progression/KamikazeUpgrade.h"
#include "game/progression/MagnetUpgrade.h"
#include "game/progression/PlayerUpgrade.h"
#include "game/progression/SturdyBoyUpgrade.h"
#include "game/quests/QuestManager.h"
#include "game/safearea/AllSafeAreaInteractionsController.h"
#include "game/safearea/BuildSafeArea.h"
#include "game/safearea/RewardView.h"

namespace ninefold {

namespace {
constexpr const char* kSceneAsset = "MainScene";

// Copies every listed template; a missing one is reported and the rest are still made, so the
// game comes up with what it has.
void CopyAll(nf::World& world, const std::vector<nf::Ref<nf::SceneObject>>& parts,
             const nf::Ref<nf::SceneObject>& parent, const char* list) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]) {
            world.GetLog().Error("{0}.{1}[{2}] names no template that can be read", kSceneAsset,
                                 list, i);
            continue;
        }
        world.Instantiate(*parts[i], parent);
    }
}
}  // namespace

// Finds the statues by type below the piece and hands them to up to three users: the game manager,
// the progress wiper and the panel controller. The managers must already exist, because a user
// that is not found is skipped without a message.
void LinkUpgradeStatues(nf::World& world, const nf::Ref<nf::SceneObject>& piece) {
    const auto mana = piece->GetComponentInChildren<PlayerUpgrade>(true);
    const auto sturdyBoy = piece->GetComponentInChildren<SturdyBoyUpgrade>(true);
    const auto magnet = piece->GetComponentInChildren<MagnetUpgrade>(true);
    const auto kamikaze = piece->GetComponentInChildren<KamikazeUpgrade>(true);
    // Only reports the gap. The statues that were found are still linked, and an absent one is
    // passed on as an empty reference.
    if (!mana || !sturdyBoy || !magnet || !kamikaze) {
        world.GetLog().Error("The safe area lacks one of its four upgrade statues");
    }
    if (const auto manager = world.FindObjectOfType<GameManager>()) {
        manager->playerUpgradeStatue = mana;
        manager->sbUpgradeStatue = sturdyBoy;
        manager->magnetUpgradeStatue = magnet;
        manager->kamikazeUpgradeStatue = kamikaze;
    }
    // The wiper keeps scene objects rather than components, so each statue is turned into its
    // owner, or into an empty reference when absent.
    const auto holder = [](const auto& statue) {
        return statue ? nf::Ref<nf::SceneObject>(&statue->Owner()) : nf::Ref<nf::SceneObject>();
    };
    if (const auto wiper = world.FindObjectOfType<DataManager>()) {
        // The order has to match the one `DataManager` documents. An absent statue still takes its
        // place, so the others keep their index and `StatueReset` can report the right number.
        wiper->upgradeStatues = {holder(kamikaze), holder(magnet), holder(sturdyBoy), holder(mana)};
    }
    const auto controller = piece->GetComponent<AllSafeAreaInteractionsController>();
    if (!controller) return;
    // The four statues have different types, so they are cast to their common base to share one
    // loop.
    for (const UpgradeStatueBaseScript* statue :
         {static_cast<UpgradeStatueBaseScript*>(mana.Get()),
          static_cast<UpgradeStatueBaseScript*>(sturdyBoy.Get()),
          static_cast<UpgradeStatueBaseScript*>(magnet.Get()),
          static_cast<UpgradeStatueBaseScript*>(kamikaze.Get())}) {
        // Panels are appended to what the controller already holds, so linking the same piece
        // twice would list them twice.
        if (statue && statue->Panel) controller->interactions.push_back(statue->Panel);
    }
}

nf::Ref<StateMachine> BuildMainScene(nf::World& world) {
    nf::Log& log = world.GetLog();
    const nf::Ref<MainSceneSO> scene = world.GetAssets().Load<MainSceneSO>(kSceneAsset);
    if (!scene) {
        log.Error("The game cannot be built: the \"{0}\" asset cannot be read", kSceneAsset);
        return {};
    }
    // Managers come first because the steps below look up the game manager, the quest manager and
    // the level generator among the objects in the world.
    CopyAll(world, scene->managers, {}, "managers");
    const nf::Ref<GameManager> manager = world.FindObjectOfType<GameManager>();
    if (!manager || !manager->Game) {
        log.Error("The game cannot be built: \"{0}\" makes no game manager with a Game root",
                  kSceneAsset);
        return {};
    }
    CopyAll(world, scene->gameWorld, manager->Game, "gameWorld");
    // The floor is looked up by name under `Game`, so this has to follow the copying of the game
    // world.
    if (const nf::Ref<nf::SceneObject> floor = manager->Game->FindChild("RunFloor")) {
        manager->runFloor = floor->GetComponent<Layer>();
    }
    // A missing camera is an error only when there are camera views to hang; with an empty list it
    // passes silently.
    if (const nf::Ref<nf::SceneObject> camera = world.FindWithTag("MainCamera")) {
        CopyAll(world, scene->cameraView, camera, "cameraView");
    } else if (!scene->cameraView.empty()) {
        log.Error("{0}.cameraView: the scene has no object tagged \"MainCamera\" to hang it under",
                  kSceneAsset);
    }
    const nf::Ref<SafeArea> safeArea = BuildSafeArea(world, manager->Game);
    // Without a safe area the statues and the shop are left unlinked, but the screens are still
    // built.
    if (safeArea) {
        const nf::Ref<nf::SceneObject> piece(&safeArea->Owner());
        LinkUpgradeStatues(world, piece);
        LinkShop(world, piece);
    }
    // The reward popup starts hidden, so no search could find it: it is made and linked here.
    if (const auto popup = world.GetAssets().LoadTemplate("RewardPopup")) {
        manager->rewardView = world.Instantiate(*popup)->GetComponent<RewardView>();
    }
    const nf::Ref<StateMachine> machine = BuildScreens(world);
    if (!machine) return {};
    // `BuildScreens` returns a machine only after giving it a `UIRoot`, so the set of views is
    // used here without a check.
    manager->gView = machine->UI()->GameView();
    // The quest bar lives in the in-run view, made after the managers.
    const nf::Ref<QuestManager> quests = world.FindObjectOfType<QuestManager>();
    if (quests && manager->gView) {
        quests->QuestBar = manager->gView->Owner().FindChild("QuestBar");
        if (!quests->QuestBar) log.Error("The in-run view has no QuestBar for the quest manager");
    }
    // Written even when the safe area could not be built, in which case the view gets an empty
    // reference.
    if (manager->gView) manager->gView->safeArea = safeArea;
    // The level streams around what the camera looks at: the camera outlives every character.
    const nf::Ref<LevelGenerator> generator = world.FindObjectOfType<LevelGenerator>();
    // A target already set on the generator wins over the camera.
    if (generator && !generator->observableObject) {
        generator->observableObject = world.FindWithTag("MainCamera");
    }
    return machine;
}

}  // namespace ninefold
