#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/common/GameDataStorageSO.h"
#include "game/safearea/InteractionOpening.h"

namespace ninefold {

/// The circle-selection panel: each time it opens it shows one button per circle, those not
/// unlocked yet locked (greyed under a padlock, taking no click).
class ChangeCircleView : public nf::Behaviour {
    NF_OBJECT(ChangeCircleView, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<ChangeCircleView>& type) {
        type.Field("circleButtons", &ChangeCircleView::circleButtons)
            .Field("lockMarks", &ChangeCircleView::lockMarks)
            .Field("gameData", &ChangeCircleView::gameData)
            .Field("interactionOpening", &ChangeCircleView::interactionOpening);
    }

    std::vector<nf::Ref<nf::Button>> circleButtons;  ///< nine, index = circle number
    /// A padlock on each button, shown while its circle is locked; an entry may be empty.
    std::vector<nf::Ref<nf::SceneObject>> lockMarks;
    nf::Ref<GameDataStorageSO> gameData;             ///< the progress store
    nf::Ref<InteractionOpening> interactionOpening;  ///< the point that opens this panel

    /// Makes the button of every unlocked circle clickable and locks the others.
    void OpenHandler();

protected:
    void OnStart() override;

private:
    bool reportedButtons_ = false;  // a short button list is named once
};

}  // namespace ninefold
