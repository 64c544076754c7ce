#pragma once

#include "engine/core/Math.h"

namespace nf {

class SceneObject;

/// Degrees in one radian, for turning simulation angles into transform rotations.
inline constexpr float kDegreesPerRadian = 180.0f / 3.14159265358979323846f;

/// A placement in the plane, composed the way transforms compose: scale, then rotate, then move.
struct Pose {
    Vec2 position;       ///< in world units (or in the frame the pose is given in)
    float rotation = 0;  ///< degrees counter-clockwise
    Vec2 scale{1, 1};    ///< along the pose's own axes
    friend bool operator==(const Pose&, const Pose&) = default;
};

/// `local`, given in the frame of `parent`, expressed in the frame `parent` is given in.
Pose Compose(const Pose& parent, const Pose& local);
/// A point of the frame `pose` describes, expressed in the frame `pose` is given in.
Vec2 Apply(const Pose& pose, Vec2 point);
/// The object's placement relative to its parent.
Pose LocalPose(const SceneObject& object);
/// The object's placement in world terms.
Pose WorldPose(const SceneObject& object);
/// The object's placement relative to `ancestor` (identity for the object itself); false when
/// `ancestor` is not the object or above it.
bool PoseUnder(const SceneObject& object, const SceneObject& ancestor, Pose& out);

}  // namespace nf
