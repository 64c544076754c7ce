/*
 * Registers the four physics components with the type registry, each through one call to Add.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace nf {

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Add<PhysicsBody>();
    types.Add<BoxCollider>();
    types.Add<CircleCollider>();
    types.Add<CapsuleCollider>();
}

}  // namespace nf
