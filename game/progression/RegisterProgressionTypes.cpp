#include "game/progression/RegisterProgressionTypes.h"

#include "game/progression/AdsReward.h"
#include "game/progression/Demons.h"
#include "game/progression/Materials.h"
#include "game/progression/MoneyCounter.h"
#include "game/progression/Shop.h"
#include "game/progression/ShopManager.h"
#include "game/progression/ShopNoMoney.h"
#include "game/progression/ShopTabs.h"
#include "game/progression/Souls.h"

namespace ninefold {

void RegisterProgressionTypes(nf::TypeRegistry& types) {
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
