#pragma once

#include "engine/core/Behaviour.h"
#include "game/common/GameTypes.h"

namespace nf {
class World;
}

namespace ninefold::app {

/// Opens a circle's level backdrop behind a climbing imp that the camera follows as in a run:
/// the camera rig, the level background under the camera, and the template "BackdropPreview".
bool LoadBackdrop(nf::World& world, CirclesOfHell circle);

/// Rises steadily, so the camera climbs and the planes slide past at their own speeds.
class BackdropClimber : public nf::Behaviour {
    NF_OBJECT(BackdropClimber, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<BackdropClimber>& type) {
        type.Field("speed", &BackdropClimber::speed);
    }
    float speed = 4;  ///< world units per second upward

protected:
    void OnFrame() override;
};

}  // namespace ninefold::app
