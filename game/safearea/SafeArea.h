#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "game/common/EventSystemSO.h"
#include "game/level/Layer.h"
#include "game/level/ReplaceableStyleItem.h"
#include "game/level/SafeAreaPiece.h"
#include "game/presentation/CameraControllerSingleton.h"
#include "game/safearea/SafeAreaData.h"

namespace ninefold {

/// The hub between runs: one piece of the scene, built like a layer, restyled in place for the
/// current circle whenever the circle changes.
class SafeArea : public SafeAreaPiece {
    NF_OBJECT(SafeArea, SafeAreaPiece)

public:
    static void Reflect(nf::TypeBuilder<SafeArea>& type) {
        type.Field("safeAreaGO", &SafeArea::safeAreaGO)
            .Field("eventSystemSo", &SafeArea::eventSystemSo)
            .Field("mascot", &SafeArea::mascot)
            .Field("portal", &SafeArea::portal)
            .Field("portalToStoryTunnel", &SafeArea::portalToStoryTunnel)
            .Field("portalToFarmTunnel", &SafeArea::portalToFarmTunnel)
            .Field("showWhatsLayer", &SafeArea::showWhatsLayer)
            .Field("backgroundSprites", &SafeArea::backgroundSprites)
            .Field("background", &SafeArea::background)
            .Field("interactItems", &SafeArea::interactItems)
            .Field("hubInterface", &SafeArea::hubInterface);
    }

    nf::Ref<nf::SceneObject> safeAreaGO;           ///< the whole piece; its own object when unset
    nf::Ref<EventSystemSO> eventSystemSo;          ///< the event channel
    nf::Ref<nf::SceneObject> mascot;               ///< kept for the scene
    nf::Ref<nf::SceneObject> portal;               ///< kept for the scene
    nf::Ref<nf::SceneObject> portalToStoryTunnel;  ///< kept for the scene
    nf::Ref<nf::SceneObject> portalToFarmTunnel;   ///< kept for the scene
    nf::Ref<nf::Label> showWhatsLayer;  ///< the hub's name, shown while the player is in it
    std::vector<nf::Ref<nf::Sprite>> backgroundSprites;        ///< background per circle
    nf::Ref<nf::SpriteRenderer> background;                    ///< shows the circle's background
    std::vector<nf::Ref<ReplaceableStyleItem>> interactItems;  ///< props restyled per circle
    /// More of the hub's heads-up display that shows, like its name, only while the player is in
    /// the hub (the balances): a run's screen keeps to the run.
    std::vector<nf::Ref<nf::SceneObject>> hubInterface;
    nf::Ref<Layer> safeAreaLayer;  ///< the layer on the same object, found when first activated
    nf::Ref<CameraControllerSingleton> cameraControllerSingleton;  ///< found when first activated
    SafeAreaData* safeAreaData = nullptr;  ///< the current circle's record, or null

    /// The whole piece.
    const nf::Ref<nf::SceneObject>& SafeAreaGo() const { return safeAreaGO; }
    /// The layer on the same object.
    const nf::Ref<Layer>& SafeAreaLayer() const { return safeAreaLayer; }

    /// Takes the current circle's record and restyles the piece for the current circle.
    void InitializeSafeArea() override;
    /// The player arrived: the level is stopped and cleared, the camera keeps to the hub and the
    /// hub's name shows.
    void PlayerInSafeArea();
    /// The player left: the camera follows a run again and the hub's name is hidden.
    void PlayerLeftSafeArea();
    /// Switches the whole piece on or off.
    void SafeAreaSetActive(bool actitive);

    /// Nothing: the piece is restyled by InitializeSafeArea.
    void ApplyCircleStyle() override {}
    /// Destroys the whole piece.
    void RemoveItem() override;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    // Takes the current circle's record and restyles the piece for `circlesOfHell`; the
    // listener of the circle's change, which brings the new circle.
    void Restyle(CirclesOfHell circlesOfHell);
    void ShowHubInterface(bool show);
    LevelControllerSingleton& Level();
    CameraControllerSingleton& Camera();
};

}  // namespace ninefold
