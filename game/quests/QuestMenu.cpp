/*
 * Turns the player's presence and taps into calls on the quest manager, which keeps the quest
 * state and is asked to refresh the givers' cards. Entering the trigger shows the interaction
 * buttons, a tap on one opens the board, a giver's tap requests a quest, and the popup's start
 * takes it and begins the run. The click handlers are bound in OnStart. Scene references are
 * tested before use, so a board with some of them unset still runs with the parts it has.
 */
#include "game/quests/QuestMenu.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/player/TalkingPlayer.h"
#include "game/presentation/SoundManager.h"
#include "game/quests/QuestManager.h"

namespace ninefold {

void QuestMenu::Reflect(nf::TypeBuilder<QuestMenu>& type) {
    type.Field("questManager", &QuestMenu::questManager)
        .Field("Panel", &QuestMenu::Panel)
        .Field("interactionButton", &QuestMenu::interactionButton)
        .Field("largeInteractionArea", &QuestMenu::largeInteractionArea)
        .Field("interactionsController", &QuestMenu::interactionsController)
        .Field("PopupPanel", &QuestMenu::PopupPanel)
        .Field("PopupPanelDescription", &QuestMenu::PopupPanelDescription)
        .Field("PopupPanelAmount", &QuestMenu::PopupPanelAmount)
        .Field("firstQuestPanelScript", &QuestMenu::firstQuestPanelScript)
        .Field("secondQuestPanelScript", &QuestMenu::secondQuestPanelScript)
        .Field("startButton", &QuestMenu::startButton)
        .Field("popupCloseButton", &QuestMenu::popupCloseButton);
}

// Looks the manager up on first need and keeps it. The result can still be null, so each caller
// tests it.
QuestManager* QuestMenu::Manager() {
    if (!questManager) questManager = QuestManager::Find();
    return questManager.Get();
}

void QuestMenu::OnEnable() {
    UpdateQUestMenuInfo();
}

void QuestMenu::OnStart() {
    // The board introduces itself: the quest manager shows its quests here, and the hub's
    // switch closes this panel when another opens.
    if (QuestManager* manager = Manager(); manager && !manager->questMenu) {
        // Only an empty slot is filled: a menu already set on the manager stays.
        manager->questMenu = nf::Ref<QuestMenu>(*this);
    }
    // The search keeps the panel from being listed twice when it is already among the switch's
    // interactions.
    if (interactionsController && Panel) {
        auto& panels = interactionsController->interactions;
        if (std::find(panels.begin(), panels.end(), Panel) == panels.end()) panels.push_back(Panel);
    }
    // The handlers are added here and not in OnEnable, so enabling the board again does not add a
    // second set and make one tap act twice.
    const nf::Action open = nf::Action::Of<&QuestMenu::OpenBoard>(*this);
    if (interactionButton) interactionButton->Clicked().Add(open);
    if (largeInteractionArea) largeInteractionArea->Clicked().Add(open);
    if (firstQuestPanelScript && firstQuestPanelScript->giverButton) {
        firstQuestPanelScript->giverButton->Clicked().Add(
            nf::Action::Of<&QuestMenu::FirstGiverClicked>(*this));
    }
    if (secondQuestPanelScript && secondQuestPanelScript->giverButton) {
        secondQuestPanelScript->giverButton->Clicked().Add(
            nf::Action::Of<&QuestMenu::SecondGiverClicked>(*this));
    }
    if (startButton) startButton->Clicked().Add(nf::Action::Of<&QuestMenu::StartQuest>(*this));
    if (popupCloseButton) {
        popupCloseButton->Clicked().Add(nf::Action::Of<&QuestMenu::PopupClosed>(*this));
    }
}

void QuestMenu::OpenBoard() {
    SoundManager::Instance().OpenPanel();
    // The circle may have changed since the board was last enabled.
    UpdateQUestMenuInfo();
    // The cards are refreshed before the switch runs, so the panel opens with current counters.
    // Without a switch the panel stays as it was and an error is logged.
    if (interactionsController) {
        interactionsController->DisableAllExcept(Panel);
    } else {
        GetWorld().GetLog().Error("QuestMenu on \"{0}\" has no panel switch", Owner().Name());
    }
}

void QuestMenu::UpdateQUestMenuInfo() {
    if (QuestManager* manager = Manager()) manager->QuestInfoUpdate();
}

// The cards are refreshed on hiding as well as on showing, even when no popup is set.
void QuestMenu::ShowPopup(bool isOn) {
    if (PopupPanel) PopupPanel->SetActive(isOn);
    UpdateQUestMenuInfo();
}

void QuestMenu::PopupClosed() {
    SoundManager::Instance().Click();
    ShowPopup(false);
}

// Takes a translation key, not finished text: the key is stored on the localized label beside the
// plain one, and UpdateLabel then applies it. The amount needs no translation and goes straight
// into its label.
void QuestMenu::SetTextDescripton(const std::string& t) {
    const nf::Ref<UIlocalizedTMP> label =
        PopupPanelDescription ? PopupPanelDescription->GetComponent<UIlocalizedTMP>() : nullptr;
    if (!label) {
        GetWorld().GetLog().Error("QuestMenu: the popup's description has no localized label");
        return;
    }
    label->labelTextKey = t;
    label->UpdateLabel();
}

void QuestMenu::SetTextAmount(const std::string& t) {
    if (PopupPanelAmount) PopupPanelAmount->text = t;
}

void QuestMenu::QuestClick(int id) {
    SoundManager::Instance().Click();
    if (QuestManager* manager = Manager()) manager->QuestClick(id);
}

void QuestMenu::StartQuest() {
    SoundManager::Instance().Click();
    QuestManager* manager = Manager();
    // The quest must be taken before the run is started. A refusal leaves the board's panel as it
    // is and starts nothing.
    if (!manager || !manager->AcceptQuest()) return;
    if (Panel) Panel->SetActive(false);
    GameManager::Instance().TryStartFarmTunnel();
}

void QuestMenu::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != "Player") return;
    SetButtonsActive(true);
    // The talk component is optional: the buttons appear for a player without one too.
    if (const nf::Ref<TalkingPlayer> talk = other.GetComponent<TalkingPlayer>()) {
        talk->SetTalk("player_action");
    }
}

void QuestMenu::OnTriggerExit(nf::SceneObject& other) {
    if (other.Tag() != "Player") return;
    SetButtonsActive(false);
    if (Panel) Panel->SetActive(false);
}

// Switches the buttons' whole scene objects, not just the button components.
void QuestMenu::SetButtonsActive(bool active) {
    if (interactionButton) interactionButton->Owner().SetActive(active);
    if (largeInteractionArea) largeInteractionArea->Owner().SetActive(active);
}

}  // namespace ninefold
