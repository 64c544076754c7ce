#include "app/Backdrop.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/level/LevelBackground.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/presentation/CameraControllerSingleton.h"
#include "game/presentation/LocalizationManager.h"

namespace ninefold::app {

bool LoadBackdrop(nf::World& world, CirclesOfHell circle) {
    world.Types().Add<BackdropClimber>();
    nf::Assets& assets = world.GetAssets();
    const auto rigTemplate = assets.LoadTemplate("CameraRig");
    const auto backgroundTemplate = assets.LoadTemplate("LevelBackground");
    const auto previewTemplate = assets.LoadTemplate("BackdropPreview");
    if (!rigTemplate || !backgroundTemplate || !previewTemplate) return false;
    const auto rig = world.Instantiate(*rigTemplate);
    // Under the camera, so the full-screen pictures stay on the screen.
    const auto background = world.Instantiate(*backgroundTemplate, rig);
    const auto preview = world.Instantiate(*previewTemplate);
    if (!rig || !background || !preview) return false;
    const auto climber = preview->GetComponentInChildren<BackdropClimber>();
    if (!climber || !background->GetComponent<LevelBackground>()) return false;

    auto& camera = CameraControllerSingleton::Instance();
    camera.SetObservableObject(nf::Ref<nf::SceneObject>(climber->Owner()), true);
    camera.SetPlayerCameraSettings();
    camera.ResetCameraPosition();
    // The manager asks for consent or starts the adverts at start-up, in the player's language.
    world.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    if (const auto services = assets.LoadTemplate("Services")) world.Instantiate(*services);
    // The background takes the level's circle, which the manager hands down, when it starts
    // before the first frame.
    world.CreateObject("LevelController")->AddComponent<LevelControllerSingleton>()->levelListSO =
        assets.Load<LevelListSO>("LevelListSO");
    world.CreateObject("GameManager")->AddComponent<GameManager>()->ChangeSaveAreaTo(circle);
    return true;
}

void BackdropClimber::OnFrame() {
    nf::Transform& transform = GetTransform();
    const nf::Vec3 at = transform.Position();
    transform.SetPosition({at.x, at.y + speed * GetWorld().GetTime().DeltaTime(), at.z});
}

}  // namespace ninefold::app
