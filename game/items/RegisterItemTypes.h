#pragma once

#include "engine/reflect/TypeRegistry.h"

namespace ninefold {

/// Teaches a registry the level items, enemies and their records.
void RegisterItemTypes(nf::TypeRegistry& types);

}  // namespace ninefold
