/*
 * Shows one panel and hides the others in a single pass over the list, so a panel missing from the
 * list is neither opened nor closed here.
 */
#include "game/safearea/AllSafeAreaInteractionsController.h"

#include "engine/core/World.h"

namespace ninefold {

void AllSafeAreaInteractionsController::DisableAllExcept(
    const nf::Ref<nf::SceneObject>& nondisconnectableInteraction) {
    for (const auto& interaction : interactions) {
        if (!interaction) {
            GetWorld().GetLog().Warning("INTERACTION IS NULL! ");
            continue;
        }
        interaction->SetActive(nondisconnectableInteraction &&
                               interaction == nondisconnectableInteraction);
    }
}

}  // namespace ninefold
