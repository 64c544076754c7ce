#pragma once

// The pixel arithmetic the software canvas and its pictures share: premultiplied 0xAARRGGBB
// pixels scaled, blended and mixed two channels at a time.

#include <cstdint>

#include "engine/render/Rgba.h"

namespace nf::software_pixels {

constexpr std::uint32_t kLowLanes = 0x00FF00FFu;

// x * m / 255 in two channels at once, rounded: each channel sits in its own 16-bit lane.
inline std::uint32_t ScaleLanes(std::uint32_t lanes, std::uint32_t m) {
    std::uint32_t t = lanes * m + 0x00800080u;
    return ((t + ((t >> 8) & kLowLanes)) >> 8) & kLowLanes;
}

// x * m / 255 for one channel, rounded.
inline std::uint32_t ScaleChannel(std::uint32_t x, std::uint32_t m) {
    const std::uint32_t t = x * m + 128;
    return (t + (t >> 8)) >> 8;
}

// Every channel of a premultiplied pixel multiplied by `factor`'s channel of the same place.
inline std::uint32_t Modulate(std::uint32_t pixel, Rgba factor) {
    const auto channel = [pixel](int shift, std::uint32_t m) {
        return ScaleChannel((pixel >> shift) & 0xFFu, m) << shift;
    };
    return channel(24, factor.a) | channel(16, factor.r) | channel(8, factor.g) |
           channel(0, factor.b);
}

// A premultiplied pixel over what is there.
inline std::uint32_t Over(std::uint32_t source, std::uint32_t target) {
    const std::uint32_t keep = 255u - (source >> 24);
    return source + (ScaleLanes(target & kLowLanes, keep) |
                     (ScaleLanes((target >> 8) & kLowLanes, keep) << 8));
}

// Between two pixels by `f` of 256, two channels at a time.
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((a & kLowLanes) * g + (b & kLowLanes) * f) >> 8) & kLowLanes;
    const std::uint32_t ag =
        (((a >> 8) & kLowLanes) * g + ((b >> 8) & kLowLanes) * f) & 0xFF00FF00u;
    return rb | ag;
}

// The pixel of a one-colour picture: `color` (opaque) at `alpha`.
inline std::uint32_t OfAlpha(std::uint32_t color, std::uint32_t alpha) {
    return (alpha << 24) | ScaleLanes(color & kLowLanes, alpha) |
           (ScaleChannel((color >> 8) & 0xFFu, alpha) << 8);
}

}  // namespace nf::software_pixels
