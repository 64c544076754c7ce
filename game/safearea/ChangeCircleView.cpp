/*
 * Keeps the circle buttons in step with the player's progress. On start it subscribes to the
 * interaction point, and from then on each opening asks the progress store about every circle and
 * sets its button and padlock anew, so no unlock state is cached here.
 */
#include "game/safearea/ChangeCircleView.h"

#include "engine/core/World.h"

namespace ninefold {

void ChangeCircleView::OnStart() {
    const int circles = nf::EnumCount<CirclesOfHell>();
    if (static_cast<int>(circleButtons.size()) < circles) {
        reportedButtons_ = true;
        GetWorld().GetLog().Error("ChangeCircleView on \"{0}\" has {1} circle buttons, not {2}",
                                  Owner().Name(), circleButtons.size(), circles);
    }
    if (interactionOpening) {
        interactionOpening->InteractionIsOpenAddListner(
            nf::Action::Of<&ChangeCircleView::OpenHandler>(*this));
    } else {
        GetWorld().GetLog().Error("ChangeCircleView on \"{0}\" has no interaction point",
                                  Owner().Name());
    }
}

void ChangeCircleView::OpenHandler() {
    if (!gameData) {
        GetWorld().GetLog().Error("ChangeCircleView on \"{0}\" has no progress store",
                                  Owner().Name());
        return;
    }
    const int circles = nf::EnumCount<CirclesOfHell>();
    for (int i = 0; i < circles; ++i) {
        if (i >= static_cast<int>(circleButtons.size()) || !circleButtons[i]) {
            // With seven buttons for nine circles OnStart has already set the flag, so indexes 7
            // and 8 are skipped silently; in a full list with empty entries only the first gap is
            // logged.
            if (!reportedButtons_) {
                reportedButtons_ = true;
                GetWorld().GetLog().Error("ChangeCircleView on \"{0}\" has no button for {1}",
                                          Owner().Name(), static_cast<CirclesOfHell>(i));
            }
            continue;
        }
        // A circle not reached yet is shown locked, so the player sees how far the way goes.
        const bool open = gameData->CircleOfHellIsOpen(static_cast<CirclesOfHell>(i));
        circleButtons[i]->Owner().SetActive(true);
        circleButtons[i]->interactable = open;
        // The padlock list may be shorter than the button list.
        if (i < static_cast<int>(lockMarks.size()) && lockMarks[i]) lockMarks[i]->SetActive(!open);
    }
}

}  // namespace ninefold
