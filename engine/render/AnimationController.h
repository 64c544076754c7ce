#pragma once

#include <string>
#include <vector>

#include "engine/core/Limits.h"
#include "engine/reflect/DataAsset.h"
#include "engine/render/Sprite.h"

namespace nf {

inline constexpr Limit kAnimationFrames{1, 256};  ///< pictures of one clip
inline constexpr Limit kAnimationFps{0, 240};     ///< frames per second (above 0)

/// One sprite-frame animation: its frames shown one after another at a steady rate.
struct AnimationClip {
    NF_RECORD(AnimationClip)

    static void Reflect(TypeBuilder<AnimationClip>& type) {
        type.Field("name", &AnimationClip::name)
            .Field("frames", &AnimationClip::frames)
            .Field("fps", &AnimationClip::fps)
            .Field("loop", &AnimationClip::loop);
    }

    std::string name;                 ///< what Animator::Play asks for
    std::vector<Ref<Sprite>> frames;  ///< the pictures, in order
    float fps = 12;                   ///< frames per second of game time
    bool loop = true;                 ///< starts over after the last frame, else holds it

    /// Seconds of game time one pass through the frames takes.
    float Length() const { return fps > 0 ? static_cast<float>(frames.size()) / fps : 0.0f; }
};

/// A set of clips an animator can play, with the one it starts with (assets/data/NAME.json):
///
///     { "type": "AnimationController", "defaultClip": "idle",
///       "clips": [ { "name": "idle", "fps": 6, "frames": ["@imp_idle_0", "@imp_idle_1"] },
///                  { "name": "jump", "fps": 12, "loop": false, "frames": ["@imp_jump"] } ] }
class AnimationController final : public DataAsset {
    NF_OBJECT(AnimationController, DataAsset)

public:
    static void Reflect(TypeBuilder<AnimationController>& type) {
        type.Field("clips", &AnimationController::clips)
            .Field("defaultClip", &AnimationController::defaultClip);
    }

    std::vector<AnimationClip> clips;  ///< every clip, names unique
    std::string defaultClip;           ///< played when the controller starts; empty: the first

    /// The clip of that name, or null.
    const AnimationClip* FindClip(const std::string& name) const;
    /// The clip played first, or null when there are no clips.
    const AnimationClip* DefaultClip() const;

    /// Rejects clips without frames or with more than kAnimationFrames, rates that are not
    /// positive or past kAnimationFps, repeated names and a default clip that does not exist.
    bool OnLoaded(Log& log) override;
};

}  // namespace nf
