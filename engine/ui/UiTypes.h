#pragma once

#include "engine/reflect/TypeRegistry.h"

namespace nf {

/// Makes the interface's components known by name, so templates can author interfaces.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace nf
