#include "game/core/RegisterGameTypes.h"

#include "game/core/DataManager.h"
#include "game/core/EventSystemSO.h"
#include "game/core/GameDataStorageSO.h"
#include "game/player/PlayerDataSO.h"
#include "game/presentation/RegisterPresentationTypes.h"
#include "game/quests/QuestSO.h"
#include "game/quests/QuestsDatabase.h"
#include "game/safearea/SafeAreaDataKeeper.h"
#include "game/safearea/SafeAreaDataSO.h"

namespace ninefold {

void RegisterGameTypes(nf::TypeRegistry& types) {
    types.Add<EventSystemSO>();
    types.Add<GameDataStorageSO>();
    types.Add<DataManager>();
    types.Add<PlayerDataSO>();
    types.Add<SafeAreaDataSO>();
    types.Add<SafeAreaDataKeeper>();
    types.Add<QuestSO>();
    types.Add<QuestsDatabase>();
    RegisterPresentationTypes(types);
}

}  // namespace ninefold
