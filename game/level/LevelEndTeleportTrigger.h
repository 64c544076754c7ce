#pragma once

#include "engine/core/Behaviour.h"

namespace ninefold {

/// The trigger above a level's last layer: the character touching it leaves the level.
class LevelEndTeleportTrigger : public nf::Behaviour {
    NF_OBJECT(LevelEndTeleportTrigger, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<LevelEndTeleportTrigger>& type) {
        type.Field("halfHeight", &LevelEndTeleportTrigger::halfHeight);
    }

    float halfHeight = 0.5f;  ///< half the trigger's height

    /// Half the trigger's height, used to set it right above the last layer.
    float HalfHeight() const { return halfHeight; }

protected:
    void OnTriggerEnter(nf::SceneObject& other) override;
};

}  // namespace ninefold
