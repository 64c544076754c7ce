#include "engine/physics/Pose.h"

#include "engine/core/SceneObject.h"

namespace nf {

Vec2 Apply(const Pose& pose, Vec2 point) {
    const Vec2 scaled{point.x * pose.scale.x, point.y * pose.scale.y};
    // Almost nothing in the game is rotated; skipping the trigonometry keeps the per-step sync of
    // every body cheap, and gives the same result as turning by zero.
    return pose.position + (pose.rotation == 0 ? scaled : Rotate(scaled, pose.rotation));
}

Pose Compose(const Pose& parent, const Pose& local) {
    return {Apply(parent, local.position),
            parent.rotation + local.rotation,
            {parent.scale.x * local.scale.x, parent.scale.y * local.scale.y}};
}

Pose LocalPose(const SceneObject& object) {
    const Transform& t = object.GetTransform();
    const Vec3 scale = t.LocalScale();
    return {t.LocalPosition().XY(), t.LocalRotation(), {scale.x, scale.y}};
}

Pose WorldPose(const SceneObject& object) {
    Pose pose = LocalPose(object);
    for (const SceneObject* at = object.Parent().Get(); at; at = at->Parent().Get())
        pose = Compose(LocalPose(*at), pose);
    return pose;
}

bool PoseUnder(const SceneObject& object, const SceneObject& ancestor, Pose& out) {
    if (&object == &ancestor) {
        out = Pose{};
        return true;
    }
    Pose pose = LocalPose(object);
    for (const SceneObject* at = object.Parent().Get(); at; at = at->Parent().Get()) {
        if (at == &ancestor) {
            out = pose;
            return true;
        }
        pose = Compose(LocalPose(*at), pose);
    }
    return false;
}

}  // namespace nf
