#pragma once

#include "engine/reflect/TypeRegistry.h"

namespace nf {

/// Makes the rendering components (SpriteRenderer, Camera, Animator, ParticleBurst) and data
/// assets (AnimationController) known by name to templates and data files.
void RegisterRenderTypes(TypeRegistry& types);

}  // namespace nf
