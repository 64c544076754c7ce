#include "game/core/RegisterGameTypes.h"

#include "game/core/EventSystemSO.h"

namespace ninefold {

void RegisterGameTypes(nf::TypeRegistry& types) {
    types.Add<EventSystemSO>();
}

}  // namespace ninefold
