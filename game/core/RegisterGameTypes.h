#pragma once

#include "engine/reflect/TypeRegistry.h"

namespace ninefold {

/// Makes every behaviour and data asset of the game known by name, so templates and data files
/// can name them.
void RegisterGameTypes(nf::TypeRegistry& types);

}  // namespace ninefold
