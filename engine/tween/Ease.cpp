/*
 * Maps linear progress to eased progress with one closed formula per curve, after pinning both
 * ends.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace nf {

float EaseProgress(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(3.14159265358979323846f * t);
        case Ease::OutBack: {
            // The usual overshoot of about 10 %: springy without looking broken.
            constexpr float s = 1.70158f;
            const float u = t - 1;
            // Passes 1 before settling back: at t = 0.5, u is -0.5 and the result is about 1.088.
            return 1 + u * u * ((s + 1) * u + s);
        }
    }
    return t;
}

}  // namespace nf
