#pragma once

#include "engine/reflect/TypeRegistry.h"

namespace ninefold {

/// Makes the advertising, consent and analytics behaviours known by name.
void RegisterServicesTypes(nf::TypeRegistry& types);

}  // namespace ninefold
