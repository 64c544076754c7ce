#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/items/BaseObstacle.h"

namespace ninefold {

/// A rooted claw: it aims at the character while the character is in its detection area, shoots
/// its grasping part (`obstacleGO`) out once the character has stayed there `trackingTime`
/// seconds, and pulls it back. Sits on the pivot, whose trigger is the detection area.
class GraspingObstacle : public BaseObstacle {
    NF_OBJECT(GraspingObstacle, BaseObstacle)

public:
    static void Reflect(nf::TypeBuilder<GraspingObstacle>& type) {
        type.Field("graspingRadius", &GraspingObstacle::graspingRadius)
            .Field("shotSpeed", &GraspingObstacle::shotSpeed)
            .Field("trackingTime", &GraspingObstacle::trackingTime)
            .Field("turnSpeed", &GraspingObstacle::turnSpeed)
            .Field("sprites", &GraspingObstacle::sprites);
    }

    float graspingRadius = 0.0f;  ///< how far from the start point the part may go, world units
    float shotSpeed = 0.0f;       ///< speed of the part out and back, world units per second
    float trackingTime = 0.0f;    ///< seconds the character must stay in the area before a shot
    float turnSpeed = 0.0f;       ///< fraction of the remaining turn made per second
    std::vector<nf::Ref<nf::Sprite>> sprites;  ///< one look per circle

    nf::Ref<nf::SceneObject> playerTransform;  ///< the character, found by its tag
    float track = 0.0f;                        ///< seconds the character has stayed in the area
    bool follow = false;                       ///< aiming at the character
    bool fire = false;                         ///< the part is shooting out
    bool returnToStartPoint = false;           ///< the part is coming back
    nf::Vec2 startPoint;                       ///< the pivot's position when first activated
    float prevDist = 0.0f;  ///< the part's distance from the start in the last frame of a move

    /// True while the part is coming back.
    bool ReturnToStartPointState() const { return returnToStartPoint; }
    /// Sends the part back to its start; it aims again once there.
    void ReturnToStartPoint();

    /// Shows the current circle's sprite.
    void ApplyCircleStyle() override;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(nf::SceneObject& other) override;
    void OnTriggerStay(nf::SceneObject& other) override;
    void OnTriggerExit(nf::SceneObject& other) override;

private:
    void Fire(nf::SceneObject& part);
    void Return(nf::SceneObject& part);
    void Aim(nf::SceneObject& part);
    float DistanceFromStart(const nf::SceneObject& part) const;
};

}  // namespace ninefold
