#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/items/GraspingObstacle.h"

namespace ninefold {

/// The grasping part's business end: it hurts the character it touches, unless it is already
/// on its way back, and sends the part home either way.
class GraspingObstacleGrab : public nf::Behaviour {
    NF_OBJECT(GraspingObstacleGrab, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<GraspingObstacleGrab>& type) {
        type.Field("parent", &GraspingObstacleGrab::parent)
            .Field("playerTag", &GraspingObstacleGrab::playerTag);
    }

    nf::Ref<GraspingObstacle> parent;  ///< the obstacle whose part this is
    std::string playerTag;             ///< the character's tag, set when first activated

protected:
    void OnStart() override;
    void OnTriggerEnter(nf::SceneObject& other) override;
};

}  // namespace ninefold
