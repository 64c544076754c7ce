/*
 * Connects the stall's trigger and buttons to the shop screen. OnStart attaches the opening
 * handler, and the trigger callbacks react to the player alone.
 */
#include "game/progression/Shop.h"

#include "game/player/TalkingPlayer.h"

namespace ninefold {

void Shop::OnStart() {
    if (interactionOpening) {
        interactionOpening->InteractionButtonAddOnClickListner(
            nf::Action::Of<&Shop::OnActiveInteractButtonClick>(*this));
    }
}

void Shop::OnTriggerEnter(nf::SceneObject& other) {
    // Other objects crossing the trigger must neither start the line nor close the screen.
    if (other.Tag() != "Player") return;
    if (auto talk = other.GetComponent<TalkingPlayer>()) talk->SetTalk("player_shop");
}

void Shop::OnTriggerExit(nf::SceneObject& other) {
    if (other.Tag() != "Player") return;
    if (shop) shop->SetActive(false);
}

void Shop::OnActiveInteractButtonClick() {
    if (shop) shop->SetActive(true);
    if (gameView) gameView->SetActive(false);
}

}  // namespace ninefold
