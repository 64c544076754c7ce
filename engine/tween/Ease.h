#pragma once

#include "engine/reflect/Enum.h"

namespace nf {

/// How a value animation moves from its start to its end over its duration.
NF_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutBack)

/// The eased progress for a linear progress `t` in 0..1; exactly 0 at 0 and exactly 1 at 1.
float EaseProgress(Ease ease, float t);

}  // namespace nf
