/*
 * Offers a tunnel start while the player stands in the entrance. The trigger shows and hides the
 * panel and the large button together. A click on a bound button reaches StartTunnel, where
 * isStory picks StartStory or StartFarm, and either one hides the panel before asking the game
 * manager to start.
 */
#include "game/safearea/PortalTunnel.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void PortalTunnel::OnStart() {
    for (const auto& button : startButtons) {
        // The same handler is bound to each button, so isStory is read at the click, not here.
        if (button) button->Clicked().Add(nf::Action::Of<&PortalTunnel::StartTunnel>(*this));
    }
}

void PortalTunnel::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != "Player") return;
    ShowChoice(true);
}

void PortalTunnel::OnTriggerExit(nf::SceneObject& other) {
    if (other.Tag() != "Player") return;
    ShowChoice(false);
}

void PortalTunnel::StartFarm() {
    if (panel) panel->SetActive(false);
    GameManager::Instance().TryStartFarmTunnel();
    GetWorld().GetLog().Info("farm");
}

void PortalTunnel::StartStory() {
    if (panel) panel->SetActive(false);
    GameManager::Instance().TryStartStoryTunnel();
    GetWorld().GetLog().Info("story");
}

void PortalTunnel::StartTunnel() {
    SoundManager::Instance().Click();
    if (isStory) {
        StartStory();
    } else {
        StartFarm();
    }
}

void PortalTunnel::ShowChoice(bool show) {
    if (panel) panel->SetActive(show);
    if (bigInteractionButton) bigInteractionButton->SetActive(show);
}

}  // namespace ninefold
