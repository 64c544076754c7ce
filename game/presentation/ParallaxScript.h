#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ninefold {

/// The frame-step variant of a vertical parallax plane: it moves and jumps like `Parallax` but
/// places no neighbouring tiles.
class ParallaxScript : public nf::Behaviour {
    NF_OBJECT(ParallaxScript, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<ParallaxScript>& type) {
        type.Field("camera", &ParallaxScript::camera)
            .Field("parallaxEffect", &ParallaxScript::parallaxEffect);
    }

    float startPos = 0.0f;            ///< the plane's base height, moved by whole tiles
    float length = 0.0f;              ///< tile height in world units
    nf::Ref<nf::SceneObject> camera;  ///< the camera; the main camera's object when not authored
    float parallaxEffect = 0.0f;      ///< share of the camera's vertical motion followed

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    bool reportedNoCamera_ = false;
};

}  // namespace ninefold
