#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace ninefold {

/// Grows an effect object in from nothing whenever it is enabled, then pulses its scale between
/// `minimum` and `maximum` for as long as it is shown.
class InvincibleAnimation : public nf::Behaviour {
    NF_OBJECT(InvincibleAnimation, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<InvincibleAnimation>& type) {
        type.Field("minimum", &InvincibleAnimation::minimum)
            .Field("maximum", &InvincibleAnimation::maximum)
            .Field("activationTime", &InvincibleAnimation::activationTime)
            .Field("startAnimation", &InvincibleAnimation::startAnimation);
    }

    float minimum = 0.9f;         ///< smallest scale of the pulse
    float maximum = 1.4f;         ///< largest scale of the pulse
    float activationTime = 0.6f;  ///< seconds of the grow-in
    bool startAnimation = false;  ///< the pulse runs; once set it stays set

    /// `t` bounced back and forth between 0 and `length`: it rises to `length`, falls back to 0,
    /// and again; 0 for a length that is not positive.
    static float PingPong(double t, float length);

    /// A grow-in too long, or a pulse too large, for a value animation.
    std::string AuthoredProblem() const override;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    nf::Routine StartPulseAfterGrowIn();
};

}  // namespace ninefold
