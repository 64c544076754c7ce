#include "game/safearea/BuildSafeArea.h"

#include "game/core/GameManager.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/player/PhoneBooth.h"
#include "game/presentation/CameraControllerSingleton.h"
#include "game/safearea/AllSafeAreaInteractionsController.h"
#include "game/safearea/ChangeCircleView.h"
#include "game/safearea/InteractionOpening.h"

namespace ninefold {

namespace {
nf::Ref<nf::SceneObject> Make(nf::World& world, const std::string& name,
                              const nf::Ref<nf::SceneObject>& parent = {}) {
    const nf::Ref<nf::SceneObject> original = world.GetAssets().LoadTemplate(name);
    return original ? world.Instantiate(*original, parent) : nullptr;
}

// The managers are found, not made: a scene without them (a test of the piece) stays as it is.
void Announce(nf::World& world, const nf::Ref<SafeArea>& safeArea) {
    if (const auto level = world.FindObjectOfType<LevelControllerSingleton>()) {
        level->safeArea = safeArea->SafeAreaGo() ? safeArea->SafeAreaGo() : safeArea->Owner();
    }
    const auto spot = safeArea->Owner().FindChild("PlayerSpot");
    const auto manager = world.FindObjectOfType<GameManager>();
    if (manager && spot) manager->playerSafeAreaPosition = spot;
    // The hub's edges are the camera's limits while the player is in it.
    const auto camera = world.FindObjectOfType<CameraControllerSingleton>();
    if (const nf::Ref<Follow> follow = camera ? camera->CameraFollow() : nullptr) {
        follow->restrictionLeftX = safeArea->Owner().FindChild("CameraLeftLimit");
        follow->restrictionRightX = safeArea->Owner().FindChild("CameraRightLimit");
        follow->restrictionBottomY = safeArea->Owner().FindChild("CameraFloor");
    }
}

// The skin panel's template is hidden (a panel made shown would open at once, over any other),
// and the booth's interaction point opens it, one panel at a time with the hub's others.
void LinkSkinBooth(nf::World& world, const nf::Ref<nf::SceneObject>& piece,
                   AllSafeAreaInteractionsController& controller) {
    const nf::Ref<nf::SceneObject> place = piece->FindChild("SkinBoothPlace");
    const nf::Ref<PhoneBooth> booth = place ? place->GetComponent<PhoneBooth>() : nullptr;
    const nf::Ref<InteractionOpening> opening =
        place ? place->GetComponent<InteractionOpening>() : nullptr;
    const nf::Ref<nf::SceneObject> panel =
        booth && opening ? Make(world, "SkinBoothView") : nullptr;
    const nf::Ref<ChangeSkinView> view = panel ? panel->GetComponent<ChangeSkinView>() : nullptr;
    if (!view) {
        world.GetLog().Error("The skin booth cannot be linked into the safe area");
        if (panel) world.Destroy(*panel);
        return;
    }
    panel->SetParent(piece, false);
    booth->view = view;
    opening->activatedInteraction = panel;
    controller.interactions.push_back(panel);
}
}  // namespace

nf::Ref<SafeArea> BuildSafeArea(nf::World& world, const nf::Ref<nf::SceneObject>& parent) {
    const nf::Ref<nf::SceneObject> piece = Make(world, "SafeArea", parent);
    const nf::Ref<SafeArea> safeArea = piece ? piece->GetComponent<SafeArea>() : nullptr;
    if (!safeArea) {
        world.GetLog().Error("The safe area cannot be built: no SafeArea template with a SafeArea");
        if (piece) world.Destroy(*piece);
        return {};
    }
    Announce(world, safeArea);
    const auto controller = piece->GetComponent<AllSafeAreaInteractionsController>();
    if (controller) LinkSkinBooth(world, piece, *controller);
    // The view stays active so it listens before its panel first opens; the panel is the child
    // that the spot shows and hides.
    const nf::Ref<nf::SceneObject> selection = Make(world, "CircleSelectionPanel");
    const nf::Ref<ChangeCircleView> view =
        selection ? selection->GetComponent<ChangeCircleView>() : nullptr;
    const nf::Ref<nf::SceneObject> panel = selection ? selection->FindChild("Panel") : nullptr;
    const nf::Ref<nf::SceneObject> spot = piece->FindChild("CircleSelectionSpot");
    const nf::Ref<InteractionOpening> opening =
        spot ? spot->GetComponent<InteractionOpening>() : nullptr;
    if (!view || !panel || !opening || !controller) {
        world.GetLog().Error("The circle selection cannot be linked into the safe area");
        if (selection) world.Destroy(*selection);
        return safeArea;
    }
    // The selection belongs to the piece, so it goes wherever the piece goes.
    selection->SetParent(piece, false);
    view->interactionOpening = opening;
    opening->activatedInteraction = panel;
    controller->interactions.push_back(panel);
    return safeArea;
}

}  // namespace ninefold
