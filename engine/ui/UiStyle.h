#pragma once

#include "engine/core/Math.h"

namespace nf {

/// The interface's house colours, the defaults of the controls that draw themselves.
struct UiStyle {
    /// The dark translucent panel: #0E0B10 at 85 %.
    static constexpr Color kPanel{0x0E / 255.0f, 0x0B / 255.0f, 0x10 / 255.0f, 0.85f};
    /// The ember accent: #FF7A2A.
    static constexpr Color kEmber{1.0f, 0x7A / 255.0f, 0x2A / 255.0f, 1};
    /// The pale face of knobs and handles.
    static constexpr Color kKnob{0.95f, 0.92f, 0.88f, 1};
    /// A track or switch that is off.
    static constexpr Color kTrack{0.22f, 0.19f, 0.24f, 1};
};

}  // namespace nf
