/*
 * Registers five rendering types in the caller's registry and keeps no state of its own.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/AnimationController.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"

namespace nf {

// A further type needs its own Add line here and its header included above.
void RegisterRenderTypes(TypeRegistry& types) {
    types.Add<SpriteRenderer>();
    types.Add<Camera>();
    types.Add<Animator>();
    types.Add<ParticleBurst>();
    types.Add<AnimationController>();
}

}  // namespace nf
