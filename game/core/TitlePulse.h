#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace ninefold {

/// Keeps the menu's title art breathing: each target swells and settles for ever while the
/// behaviour is enabled, every one a little slower than the one before, so the embers never
/// pulse in step.
class TitlePulse : public nf::Behaviour {
    NF_OBJECT(TitlePulse, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<TitlePulse>& type) {
        type.Field("targets", &TitlePulse::targets)
            .Field("peakScale", &TitlePulse::peakScale)
            .Field("seconds", &TitlePulse::seconds)
            .Field("slowdown", &TitlePulse::slowdown);
    }

    std::vector<nf::Ref<nf::SceneObject>> targets;  ///< the objects that pulse
    float peakScale = 1.06f;                        ///< the scale at the top of a swell
    float seconds = 1.6f;                           ///< length of the first target's swell
    float slowdown = 0.27f;  ///< each later target's swell is this fraction longer

    /// The first swell too long, or a peak too large, for a value animation.
    std::string AuthoredProblem() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<nf::TweenHandle> playing_;
};

}  // namespace ninefold
