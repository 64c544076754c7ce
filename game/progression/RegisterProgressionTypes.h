#pragma once

#include "engine/reflect/TypeRegistry.h"

namespace ninefold {

/// Registers the upgrades' behaviours and data assets by name.
void RegisterProgressionTypes(nf::TypeRegistry& types);

}  // namespace ninefold
