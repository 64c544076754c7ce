/*
 * Adds each service component to the type registry; a new one needs its own line here.
 */
#include "game/services/RegisterServicesTypes.h"

#include "game/services/AdsManager.h"
#include "game/services/GAManager.h"
#include "game/services/GDPC.h"

namespace ninefold {

void RegisterServicesTypes(nf::TypeRegistry& types) {
    types.Add<AdsManager>();
    types.Add<GAManager>();
    types.Add<GDPC>();
}

}  // namespace ninefold
