/*
 * Switches the camera's behaviour by setting flags on one Follow, which does the moving in its own
 * frame step. The two mode setters write the same four flags, so neither mode leaves its values
 * behind in the other. What is followed, and how hard, is set separately.
 */
#include "game/presentation/CameraControllerSingleton.h"

#include "engine/core/World.h"

namespace ninefold {

// Logs the name of the refused call and returns false, so callers can leave before touching an
// empty reference.
bool CameraControllerSingleton::HasFollow(const char* operation) {
    if (cameraFollow) return true;
    GetWorld().GetLog().Error("CameraControllerSingleton has no cameraFollow: {0} does nothing",
                              operation);
    return false;
}

void CameraControllerSingleton::SetObservableObject(nf::Ref<nf::SceneObject> obj, bool chaseHard) {
    if (!HasFollow("SetObservableObject")) return;
    cameraFollow->SetObservableObject(std::move(obj));
    cameraFollow->SetHardPursure(chaseHard);
}

void CameraControllerSingleton::SetPlayerCameraSettings() {
    if (!HasFollow("SetPlayerCameraSettings")) return;
    cameraFollow->SetFollowObservableObject(true);
    cameraFollow->SetIgnoreX(true);
    cameraFollow->SetUseOffset(true);
    cameraFollow->SetUseYRestrictions(false);
}

void CameraControllerSingleton::SetSafeAreaCameraSettings() {
    if (!HasFollow("SetSafeAreaCameraSettings")) return;
    cameraFollow->SetFollowObservableObject(true);
    // Side limits also need useX_Restrictions, which neither mode sets.
    cameraFollow->SetIgnoreX(false);
    cameraFollow->SetUseOffset(false);
    cameraFollow->SetUseYRestrictions(true);
}

void CameraControllerSingleton::ResetCameraPosition() {
    if (!HasFollow("ResetCameraPosition")) return;
    cameraFollow->SetPursuerPos(0.0f, 0.0f);
}

}  // namespace ninefold
