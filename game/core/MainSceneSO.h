#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/DataAsset.h"

namespace ninefold {

/// What the game's scene is made of, authored as "MainScene": the templates of the managers and
/// the screens, copied at the root in this order, and the templates of the game world, copied
/// under the game manager's `Game` root so that they show only in play, and the templates that
/// hang under the main camera so that their full-screen pictures stay on the screen.
class MainSceneSO : public nf::DataAsset {
    NF_OBJECT(MainSceneSO, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<MainSceneSO>& type) {
        type.Field("managers", &MainSceneSO::managers)
            .Field("gameWorld", &MainSceneSO::gameWorld)
            .Field("cameraView", &MainSceneSO::cameraView);
    }

    std::vector<nf::Ref<nf::SceneObject>> managers;    ///< copied at the root, in order
    std::vector<nf::Ref<nf::SceneObject>> gameWorld;   ///< copied under the game's root
    std::vector<nf::Ref<nf::SceneObject>> cameraView;  ///< copied under the main camera
};

}  // namespace ninefold
