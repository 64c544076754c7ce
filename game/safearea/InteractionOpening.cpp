/*
 * Turns the character's nearness into a clickable point and a click into an open panel. Entering
 * the trigger shows the buttons; a click runs OpenInteraction, which plays the sound, calls the
 * listeners and then has the shared panel switch show this panel and hide the others. Leaving the
 * trigger closes the panel and hides the buttons.
 */
#include "game/safearea/InteractionOpening.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void InteractionOpening::OnStart() {
    InteractionButtonAddOnClickListner(nf::Action::Of<&InteractionOpening::OpenInteraction>(*this));
}

void InteractionOpening::InteractionIsOpenAddListner(const nf::Action& call) {
    if (!InteractionIsOpen) InteractionIsOpen.emplace();
    InteractionIsOpen->push_back(call);
}

void InteractionOpening::InteractionIsOpenRemoveListner(const nf::Action& call) {
    if (!InteractionIsOpen) return;
    // Only the first equal entry goes, so a listener added twice is still called once per opening.
    const auto it = std::find(InteractionIsOpen->begin(), InteractionIsOpen->end(), call);
    if (it != InteractionIsOpen->end()) InteractionIsOpen->erase(it);
}

void InteractionOpening::InteractionButtonAddOnClickListner(const nf::Action& call) {
    if (interactionButton) interactionButton->Clicked().Add(call);
    if (largeInteractionArea) largeInteractionArea->Clicked().Add(call);
}

void InteractionOpening::OpenInteraction() {
    SoundManager::Instance().OpenPanel();
    // Listeners run before the panel is shown, so a view such as ChangeCircleView has set its
    // buttons by the time they appear.
    if (InteractionIsOpen) {
        // A listener may unsubscribe while it runs.
        const std::vector<nf::Action> listeners = *InteractionIsOpen;
        for (const auto& listener : listeners)
            listener.Invoke();
    }
    if (interactionsController) {
        interactionsController->DisableAllExcept(activatedInteraction);
    } else {
        GetWorld().GetLog().Error("InteractionOpening on \"{0}\" has no panel switch",
                                  Owner().Name());
    }
}

void InteractionOpening::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != "Player") return;
    SetButtonsActive(true);
}

void InteractionOpening::OnTriggerExit(nf::SceneObject& other) {
    if (other.Tag() != "Player") return;
    // Walking away closes this point's own panel directly, without going through the panel switch.
    if (activatedInteraction) activatedInteraction->SetActive(false);
    SetButtonsActive(false);
}

void InteractionOpening::SetButtonsActive(bool active) {
    if (interactionButton) interactionButton->Owner().SetActive(active);
    if (largeInteractionArea) largeInteractionArea->Owner().SetActive(active);
}

}  // namespace ninefold
