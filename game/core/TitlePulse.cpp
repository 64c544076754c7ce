/*
 * Runs one endless back-and-forth scale tween per target while enabled, and kills them all when
 * disabled. Swell lengths grow linearly with a target's index, which is also what the check of the
 * authored values relies on.
 */
#include "game/core/TitlePulse.h"

#include "engine/core/World.h"

namespace ninefold {

std::string TitlePulse::AuthoredProblem() const {
    std::string problem = nf::LimitProblem("seconds", seconds, nf::kTweenSeconds);
    if (problem.empty()) problem = nf::LimitProblem("peakScale", peakScale, nf::kTweenScale);
    if (problem.empty() && targets.size() > 1) {
        // Lengths are linear in the index, so the first and last bound the rest. With the defaults
        // and three targets the last is 1.6 * (1 + 0.27 * 2) = 2.464 seconds.
        const float last = seconds * (1 + slowdown * static_cast<float>(targets.size() - 1));
        problem = nf::LimitProblem("slowdown (the last target's swell, seconds)", last,
                                   nf::kTweenSeconds);
    }
    return problem;
}

void TitlePulse::OnEnable() {
    nf::Tweens& tweens = GetWorld().Service<nf::Tweens>();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // An empty slot still uses up its index, so later targets keep their lengths.
        if (!targets[i]) continue;
        const float swell = seconds * (1 + slowdown * static_cast<float>(i));
        playing_.push_back(
            tweens.Play(nf::Tween::ScaleTo(*targets[i], peakScale, swell, nf::Ease::InOutSine)
                            .Loop(nf::TweenLoop::YoYo)));
    }
}

void TitlePulse::OnDisable() {
    nf::Tweens& tweens = GetWorld().Service<nf::Tweens>();
    // Killed before the scales are reset, as a tween still running could overwrite the reset.
    for (const nf::TweenHandle handle : playing_)
        tweens.Kill(handle);
    playing_.clear();
    // The next showing starts from rest rather than from wherever the swell was left.
    for (const auto& target : targets) {
        if (target) target->GetTransform().SetLocalScale({1, 1, 1});
    }
}

}  // namespace ninefold
