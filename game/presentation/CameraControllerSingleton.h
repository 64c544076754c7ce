#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/common/Singleton.h"
#include "game/presentation/Follow.h"

namespace ninefold {

/// The one entry through which the game switches the camera between following a run, the safe
/// area and standing still.
class CameraControllerSingleton : public Singleton<CameraControllerSingleton> {
    NF_OBJECT(CameraControllerSingleton, Singleton<CameraControllerSingleton>)

public:
    static void Reflect(nf::TypeBuilder<CameraControllerSingleton>& type) {
        type.Field("cameraFollow", &CameraControllerSingleton::cameraFollow);
    }

    nf::Ref<Follow> cameraFollow;  ///< the camera's follower

    /// The camera's follower.
    const nf::Ref<Follow>& CameraFollow() const { return cameraFollow; }

    /// Follows `obj`; `chaseHard` jumps to it every frame instead of smoothing.
    void SetObservableObject(nf::Ref<nf::SceneObject> obj, bool chaseHard);
    /// Run mode: follow the player's height with the offset, keep the camera's own x.
    void SetPlayerCameraSettings();
    /// Safe-area mode: follow the player's x between the limits at the floor's fixed height.
    void SetSafeAreaCameraSettings();
    /// Puts the camera back at x = 0, y = 0.
    void ResetCameraPosition();

private:
    bool HasFollow(const char* operation);
};

}  // namespace ninefold
