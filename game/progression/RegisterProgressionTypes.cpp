/*
 * Lists the upgrade and shop types for the registry that the caller passes in. A new behaviour or
 * record of this folder needs its own line here and its header above, since nothing in this
 * function finds types by itself.
 */
#include "game/progression/RegisterProgressionTypes.h"

#include "game/progression/AdsReward.h"
#include "game/progression/Demons.h"
#include "game/progression/KamikazeUpgrade.h"
#include "game/progression/MagnetUpgrade.h"
#include "game/progression/Materials.h"
#include "game/progression/MoneyCounter.h"
#include "game/progression/PlayerUpgrade.h"
#include "game/progression/Shop.h"
#include "game/progression/ShopManager.h"
#include "game/progression/ShopNoMoney.h"
#include "game/progression/ShopTabs.h"
#include "game/progression/Souls.h"
#include "game/progression/StatueSO.h"
#include "game/progression/SturdyBoyUpgrade.h"
#include "game/progression/UpgradeStatueBaseScript.h"

namespace ninefold {

void RegisterProgressionTypes(nf::TypeRegistry& types) {
    types.Add<StatueSO>();
    // The base script stands ahead of the statues derived from it; keep that order when adding
    // another statue.
    types.Add<UpgradeStatueBaseScript>();
    types.Add<PlayerUpgrade>();
    types.Add<MagnetUpgrade>();
    types.Add<KamikazeUpgrade>();
    types.Add<SturdyBoyUpgrade>();
    types.Add<ShopManager>();
    types.Add<AdsReward>();
    types.Add<Souls>();
    types.Add<Materials>();
    types.Add<Demons>();
    types.Add<Shop>();
    types.Add<MoneyCounter>();
    types.Add<ShopNoMoney>();
    types.Add<ShopTabs>();
}

}  // namespace ninefold
