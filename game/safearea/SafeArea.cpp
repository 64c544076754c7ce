/*
 * Keeps the hub matched to the current circle and switches the screen between hub and run.
 * Start-up, a change announced on the event channel and a call to InitializeSafeArea all end in
 * Restyle, which refreshes the record, the layer, the background and the props. Arrival and
 * departure of the player swap the camera settings and the hub interface as a pair. The level and
 * camera controllers are looked up on first use and then kept.
 */
#include "game/safearea/SafeArea.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/level/LevelControllerSingleton.h"

namespace ninefold {

void SafeArea::OnStart() {
    if (!safeAreaGO) safeAreaGO = Owner();
    safeAreaLayer = GetComponent<Layer>();
    Camera();
    if (eventSystemSo) {
        eventSystemSo->SafeAreaChangedAddListner(
            nf::ActionWith<CirclesOfHell>::Of<&SafeArea::Restyle>(*this));
    } else {
        GetWorld().GetLog().Error(
            "SafeArea on \"{0}\" has no event channel: it will not follow circle changes",
            Owner().Name());
    }
    InitializeSafeArea();
}

void SafeArea::OnDestroy() {
    // Removal has to name the same method and object as the subscription in OnStart; otherwise the
    // channel could still call into a destroyed piece.
    if (eventSystemSo) {
        eventSystemSo->SafeAreaChangedRemoveListner(
            nf::ActionWith<CirclesOfHell>::Of<&SafeArea::Restyle>(*this));
    }
}

void SafeArea::InitializeSafeArea() {
    Restyle(Level().CurrentCircleOfHell());
}

void SafeArea::Restyle(CirclesOfHell circlesOfHell) {
    // The record is the manager's current one, not looked up by the argument, so the two agree
    // only if the manager has already moved to the new circle when the change is announced.
    safeAreaData = GameManager::Instance().CurrentSafeAreaData();
    // The generator and the give-up handler may ask before the first activation.
    if (!safeAreaLayer) safeAreaLayer = GetComponent<Layer>();
    if (safeAreaLayer) safeAreaLayer->ApplyCircleStyle();
    const int circle = static_cast<int>(circlesOfHell);
    // A circle beyond the list keeps the background already shown: with 5 sprites, index 4 is the
    // last one that changes it.
    if (circle >= 0 && circle < static_cast<int>(backgroundSprites.size()) && background) {
        background->SetSprite(backgroundSprites[circle]);
    }
    for (const auto& item : interactItems) {
        if (item) item->Replace(circlesOfHell);
    }
}

void SafeArea::PlayerInSafeArea() {
    Level().AbortGenerateAndClearLevel();
    Camera().SetSafeAreaCameraSettings();
    // The hub's name and balances are drawn over the whole screen, so they show only while the
    // player is here.
    ShowHubInterface(true);
}

void SafeArea::PlayerLeftSafeArea() {
    Camera().SetPlayerCameraSettings();
    ShowHubInterface(false);
}

void SafeArea::ShowHubInterface(bool show) {
    if (showWhatsLayer) showWhatsLayer->Owner().SetActive(show);
    for (const auto& part : hubInterface) {
        if (part) part->SetActive(show);
    }
}

CameraControllerSingleton& SafeArea::Camera() {
    if (!cameraControllerSingleton) {
        cameraControllerSingleton =
            nf::Ref<CameraControllerSingleton>(&CameraControllerSingleton::Instance());
    }
    return *cameraControllerSingleton;
}

LevelControllerSingleton& SafeArea::Level() {
    if (!levelControllerSingleton) {
        levelControllerSingleton =
            nf::Ref<LevelControllerSingleton>(&LevelControllerSingleton::Instance());
    }
    return *levelControllerSingleton;
}

void SafeArea::SafeAreaSetActive(bool actitive) {
    if (safeAreaGO) safeAreaGO->SetActive(actitive);
}

void SafeArea::RemoveItem() {
    // When no object was authored this is the component's own owner, so nothing here should be
    // used after the call.
    if (safeAreaGO) GetWorld().Destroy(*safeAreaGO);
}

}  // namespace ninefold
