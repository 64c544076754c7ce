#pragma once

#include "engine/reflect/TypeRegistry.h"

namespace nf {

/// Makes the physics components (PhysicsBody, BoxCollider, CircleCollider, CapsuleCollider) known
/// by name, so templates read from data files can carry them.
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace nf
