#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/Math.h"

namespace nf {

/// A colour as the display takes it: four bytes.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    friend bool operator==(Rgba p, Rgba q) = default;
};

/// The bytes of a 0-to-1 colour, each component saturated to 0..1 first: an alpha written as 255
/// shows opaque rather than wrapping round.
inline Rgba ToRgba(Color color) {
    const auto byte = [](float v) {
        // NaN fails both comparisons and lands on 0 with the negatives.
        const float clamped = v >= 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
        return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace nf
