#pragma once

#include "engine/reflect/TypeRegistry.h"

namespace ninefold {

/// Registers the upgrades' and the shop's behaviours and records by name.
void RegisterProgressionTypes(nf::TypeRegistry& types);

}  // namespace ninefold
