#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ninefold {

/// The safe area's panel switch: at most one interaction panel is open at a time.
class AllSafeAreaInteractionsController : public nf::Behaviour {
    NF_OBJECT(AllSafeAreaInteractionsController, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<AllSafeAreaInteractionsController>& type) {
        type.Field("interactions", &AllSafeAreaInteractionsController::interactions);
    }

    /// Every interaction panel of the safe area.
    std::vector<nf::Ref<nf::SceneObject>> interactions;

    /// Shows `nondisconnectableInteraction` and hides every other panel; empty closes them all.
    /// An empty entry is skipped with a warning.
    void DisableAllExcept(const nf::Ref<nf::SceneObject>& nondisconnectableInteraction);
};

}  // namespace ninefold
