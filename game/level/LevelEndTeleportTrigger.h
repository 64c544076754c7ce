#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/EventSystemSO.h"

namespace ninefold {

/// The trigger above a level's last layer: the character touching it leaves the level. The
/// trigger only says so on the event channel; the game lifts the character to the safe area.
class LevelEndTeleportTrigger : public nf::Behaviour {
    NF_OBJECT(LevelEndTeleportTrigger, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<LevelEndTeleportTrigger>& type) {
        type.Field("halfHeight", &LevelEndTeleportTrigger::halfHeight)
            .Field("eventSystemSo", &LevelEndTeleportTrigger::eventSystemSo);
    }

    float halfHeight = 0.5f;               ///< half the trigger's height
    nf::Ref<EventSystemSO> eventSystemSo;  ///< where the arrival is told; the shared one if unset

    /// Half the trigger's height, used to set it right above the last layer.
    float HalfHeight() const { return halfHeight; }

protected:
    void OnTriggerEnter(nf::SceneObject& other) override;
};

}  // namespace ninefold
