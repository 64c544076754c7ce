#pragma once

#include <vector>

#include "engine/core/Limits.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"

namespace nf {

/// Ranges for authored numbers that become a value animation's steps, for the behaviours that
/// read them from templates to check against.
inline constexpr Limit kTweenSeconds{0, 600};  ///< a step's length, seconds
/// A scale reached, times the picture's own size: the picture is drawn, and in software may be
/// rasterised, that large.
inline constexpr Limit kTweenScale{0, 16};

/// What one step of a value animation changes.
enum class TweenProperty {
    Pause,         ///< nothing: the step only takes time
    PositionY,     ///< the object's y in world units
    UniformScale,  ///< the object's local scale, the same on all three axes
};

/// How a value animation carries on after its last step.
enum class TweenLoop {
    Once,     ///< it ends
    Restart,  ///< it starts again from its first step, for ever
    YoYo,     ///< it plays backwards to its start, then forwards again, for ever
};

/// One timed change: a property of an object brought to a value, or a pause.
struct TweenStep {
    Ref<SceneObject> target;                        ///< the object animated; empty for a pause
    TweenProperty property = TweenProperty::Pause;  ///< what changes
    float to = 0;                                   ///< the value reached at the end of the step
    float seconds = 0;                              ///< length in seconds of game time
    Ease ease = Ease::OutQuad;                      ///< how the value moves between its ends
};

/// A value animation before it plays: steps one after another, once or looping. Each step
/// starts from the value its property has when the animation starts playing (or from where an
/// earlier step of the same property leaves it).
class Tween {
public:
    /// Moves the object's world y to `y` over `seconds`.
    static Tween MoveY(SceneObject& object, float y, float seconds, Ease ease = Ease::OutQuad);
    /// Scales the object uniformly to `scale` over `seconds`.
    static Tween ScaleTo(SceneObject& object, float scale, float seconds,
                         Ease ease = Ease::OutQuad);
    /// An empty sequence to append steps to.
    static Tween Sequence() { return Tween(); }

    /// Plays the steps of `next` after the steps so far (the loop setting of `next` is not
    /// carried over: a sequence loops as a whole).
    Tween& Append(const Tween& next);
    /// Waits `seconds` after the steps so far.
    Tween& AppendDelay(float seconds);
    /// Sets what happens after the last step.
    Tween& Loop(TweenLoop loop) {
        loop_ = loop;
        return *this;
    }

    /// The steps in playing order.
    const std::vector<TweenStep>& Steps() const { return steps_; }
    /// What happens after the last step.
    TweenLoop LoopMode() const { return loop_; }
    /// Seconds of game time from the first step's start to the last step's end.
    float Seconds() const;

private:
    std::vector<TweenStep> steps_;
    TweenLoop loop_ = TweenLoop::Once;
};

}  // namespace nf
