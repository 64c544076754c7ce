#pragma once

#include "engine/reflect/TypeRegistry.h"

namespace ninefold {

/// Makes the localization, sound and settings behaviours known by name, for templates.
void RegisterPresentationTypes(nf::TypeRegistry& types);

}  // namespace ninefold
