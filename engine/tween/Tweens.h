#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/tween/Tween.h"

namespace nf {

/// Names a playing value animation, so it can be stopped; stays valid (and harmless) after the
/// animation ended.
struct TweenHandle {
    std::uint64_t id = 0;  ///< 0 names no animation
    /// True when it names an animation (which may have ended since).
    explicit operator bool() const { return id != 0; }
};

/// Plays value animations in game time: they advance after the frame steps and routines, stand
/// still while the time scale is 0, and end quietly when an object they animate is destroyed.
/// An animation started during a frame moves from the next one.
class Tweens final : public WorldService {
public:
    explicit Tweens(World& world) : WorldService(world) {}

    /// Starts playing `tween`; its start values are taken now.
    TweenHandle Play(const Tween& tween);
    /// Moves the object's world y to `y` over `seconds`.
    TweenHandle MoveY(SceneObject& object, float y, float seconds, Ease ease = Ease::OutQuad);
    /// Scales the object uniformly to `scale` over `seconds`.
    TweenHandle ScaleTo(SceneObject& object, float scale, float seconds, Ease ease = Ease::OutQuad);
    /// Stops an animation where it is; a handle of one that already ended does nothing.
    void Kill(TweenHandle handle);
    /// Stops every animation that moves `object`.
    void KillAll(const SceneObject& object);
    /// True while the animation plays.
    bool IsPlaying(TweenHandle handle) const;
    /// How many animations are playing.
    int Count() const;

    /// Advances every animation by the frame's game time.
    void LateFrame() override;

private:
    struct Playing {
        std::uint64_t id;
        Tween tween;
        std::vector<float> from;      // each step's start value, taken when the tween started
        std::vector<float> progress;  // each step's eased progress as last written, or -1
        double elapsed = 0;
        std::uint64_t startFrame;  // frames begun when it started: it moves from the next one
        bool done = false;
    };

    // Writes the state of the animation at `local` seconds into its cycle.
    static void Show(Playing& playing, double local);
    // Advances by `seconds`; false once the animation is over.
    static bool Advance(Playing& playing, double seconds);

    std::vector<Playing> playing_;
    std::uint64_t nextId_ = 1;
};

}  // namespace nf
