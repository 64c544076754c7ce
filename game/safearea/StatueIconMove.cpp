#include "game/safearea/StatueIconMove.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace ninefold {

std::string StatueIconMove::AuthoredProblem() const {
    return nf::LimitProblem("duration", duration, nf::kTweenSeconds);
}

void StatueIconMove::OnStart() {
    nf::SceneObject& icon = Owner();
    const float startY = icon.GetTransform().Position().y;
    // Both halves aim at fixed heights, so rounding never makes the icon drift over the cycles.
    nf::Tween bob = nf::Tween::Sequence();
    bob.Append(nf::Tween::MoveY(icon, startY + moveDistance, duration, nf::Ease::InOutSine))
        .Append(nf::Tween::MoveY(icon, startY, duration, nf::Ease::InOutSine))
        .Loop(nf::TweenLoop::Restart);
    GetWorld().Service<nf::Tweens>().Play(bob);
}

}  // namespace ninefold
