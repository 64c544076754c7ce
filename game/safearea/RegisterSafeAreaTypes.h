#pragma once

#include "engine/reflect/TypeRegistry.h"

namespace ninefold {

/// Registers the safe area's behaviours and records by name.
void RegisterSafeAreaTypes(nf::TypeRegistry& types);

}  // namespace ninefold
