/*
 * Adds the safe area's types to the registry passed in, one call per type, and keeps no state of
 * its own. A new type needs both its include above and its own Add below.
 */
#include "game/safearea/RegisterSafeAreaTypes.h"

#include "game/safearea/AllSafeAreaInteractionsController.h"
#include "game/safearea/ChangeCircleView.h"
#include "game/safearea/ChangeHellCircleButton.h"
#include "game/safearea/ElevatePlayer.h"
#include "game/safearea/InteractionOpening.h"
#include "game/safearea/Portal.h"
#include "game/safearea/PortalToFarmTunnel.h"
#include "game/safearea/PortalToStoryTunnel.h"
#include "game/safearea/PortalTunnel.h"
#include "game/safearea/RewardView.h"
#include "game/safearea/RewardsForOpeningSafeAreaSO.h"
#include "game/safearea/SafeArea.h"
#include "game/safearea/SafeAreaItem.h"
#include "game/safearea/SafeAreaTriger.h"
#include "game/safearea/StatueIconMove.h"
#include "game/safearea/TunnelComplete.h"

namespace ninefold {

// BuildSafeArea looks for several of these on the objects it makes from templates: SafeArea,
// AllSafeAreaInteractionsController, InteractionOpening and ChangeCircleView. ElevatePlayer is
// listed too, although it is added to the character during play.
void RegisterSafeAreaTypes(nf::TypeRegistry& types) {
    types.Add<RewardsForOpeningSafeAreaSO>();
    types.Add<AllSafeAreaInteractionsController>();
    types.Add<InteractionOpening>();
    types.Add<SafeAreaItem>();
    types.Add<StatueIconMove>();
    types.Add<ChangeCircleView>();
    types.Add<TunnelComplete>();
    types.Add<RewardView>();
    types.Add<SafeArea>();
    types.Add<SafeAreaTriger>();
    types.Add<Portal>();
    types.Add<ChangeHellCircleButton>();
    types.Add<PortalToFarmTunnel>();
    types.Add<PortalToStoryTunnel>();
    types.Add<PortalTunnel>();
    types.Add<ElevatePlayer>();
}

}  // namespace ninefold
