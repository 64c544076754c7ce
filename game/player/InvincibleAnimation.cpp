#include "game/player/InvincibleAnimation.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace ninefold {

namespace {
// The grow-in overshoots the pulse's start a little, so the effect pops into view.
constexpr float kGrowInScale = 1.3f;
// The pulse waits this much past the grow-in, so the two never fight over the scale.
constexpr float kPulseDelay = 0.1f;
}  // namespace

std::string InvincibleAnimation::AuthoredProblem() const {
    std::string problem = nf::LimitProblem("activationTime", activationTime, nf::kTweenSeconds);
    if (problem.empty()) problem = nf::LimitProblem("minimum", minimum, nf::kTweenScale);
    if (problem.empty()) problem = nf::LimitProblem("maximum", maximum, nf::kTweenScale);
    return problem;
}

float InvincibleAnimation::PingPong(double t, float length) {
    if (!(length > 0)) return 0;
    const double period = 2.0 * length;
    double phase = std::fmod(t, period);
    if (phase < 0) phase += period;
    return static_cast<float>(length - std::abs(phase - length));
}

void InvincibleAnimation::OnEnable() {
    Owner().GetTransform().SetLocalScale({0, 0, 0});
    GetWorld().Service<nf::Tweens>().ScaleTo(Owner(), kGrowInScale, activationTime);
    StartRoutine(StartPulseAfterGrowIn());
}

void InvincibleAnimation::OnFrame() {
    if (!startAnimation) return;
    const float p = PingPong(GetWorld().GetTime().GameTime(), maximum - minimum);
    Owner().GetTransform().SetLocalScale({p + minimum, p + minimum, 0});
}

nf::Routine InvincibleAnimation::StartPulseAfterGrowIn() {
    co_await nf::WaitSeconds(activationTime + kPulseDelay);
    startAnimation = true;
}

}  // namespace ninefold
