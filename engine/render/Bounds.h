#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace nf {

/// An axis-aligned box in world units, held as its centre and half size.
struct Bounds {
    Vec2 center;   ///< middle of the box
    Vec2 extents;  ///< half the size on each axis, never negative

    /// The box spanning two corners given in any order.
    static Bounds FromCorners(Vec2 a, Vec2 b) {
        return {{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f},
                {std::abs(b.x - a.x) * 0.5f, std::abs(b.y - a.y) * 0.5f}};
    }
    /// The lower-left corner.
    Vec2 Min() const { return center - extents; }
    /// The upper-right corner.
    Vec2 Max() const { return center + extents; }
    /// Width and height.
    Vec2 Size() const { return extents * 2.0f; }
    /// True when the point lies inside or on the edge.
    bool Contains(Vec2 p) const {
        return std::abs(p.x - center.x) <= extents.x && std::abs(p.y - center.y) <= extents.y;
    }
    /// True when the two boxes overlap or touch.
    bool Intersects(const Bounds& other) const {
        return std::abs(center.x - other.center.x) <= extents.x + other.extents.x &&
               std::abs(center.y - other.center.y) <= extents.y + other.extents.y;
    }
};

}  // namespace nf
