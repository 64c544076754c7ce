#include "game/progression/RegisterProgressionTypes.h"

#include "game/progression/KamikazeUpgrade.h"
#include "game/progression/MagnetUpgrade.h"
#include "game/progression/PlayerUpgrade.h"
#include "game/progression/StatueSO.h"
#include "game/progression/SturdyBoyUpgrade.h"
#include "game/progression/UpgradeStatueBaseScript.h"

namespace ninefold {

void RegisterProgressionTypes(nf::TypeRegistry& types) {
    types.Add<StatueSO>();
    types.Add<UpgradeStatueBaseScript>();
    types.Add<PlayerUpgrade>();
    types.Add<MagnetUpgrade>();
    types.Add<KamikazeUpgrade>();
    types.Add<SturdyBoyUpgrade>();
}

}  // namespace ninefold
