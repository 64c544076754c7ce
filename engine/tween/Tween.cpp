/*
 * Builds tweens as flat lists of steps; negative lengths become 0, so a step cannot end before it
 * starts.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace nf {

Tween Tween::MoveY(SceneObject& object, float y, float seconds, Ease ease) {
    Tween tween;
    tween.steps_.push_back(
        {Ref<SceneObject>(object), TweenProperty::PositionY, y, std::max(seconds, 0.0f), ease});
    return tween;
}

Tween Tween::ScaleTo(SceneObject& object, float scale, float seconds, Ease ease) {
    Tween tween;
    tween.steps_.push_back({Ref<SceneObject>(object), TweenProperty::UniformScale, scale,
                            std::max(seconds, 0.0f), ease});
    return tween;
}

Tween& Tween::Append(const Tween& next) {
    steps_.insert(steps_.end(), next.steps_.begin(), next.steps_.end());
    return *this;
}

Tween& Tween::AppendDelay(float seconds) {
    // A pause has no target, so code that plays steps must check the property before using the
    // object.
    steps_.push_back({{}, TweenProperty::Pause, 0, std::max(seconds, 0.0f), Ease::Linear});
    return *this;
}

float Tween::Seconds() const {
    // An empty sequence lasts 0 seconds.
    float total = 0;
    for (const auto& step : steps_)
        total += step.seconds;
    return total;
}

}  // namespace nf
