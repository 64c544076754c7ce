#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/presentation/UIlocalizedTMP.h"
#include "game/quests/QuestPanel.h"
#include "game/safearea/AllSafeAreaInteractionsController.h"

namespace ninefold {

class QuestManager;

/// The quest board of a safe area: standing at it shows its buttons, which open the board's
/// panel with the circle's two givers; a giver opens the popup with a fresh quest, whose start
/// takes the quest and starts the farm run.
class QuestMenu : public nf::Behaviour {
    NF_OBJECT(QuestMenu, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<QuestMenu>& type);

    nf::Ref<QuestManager> questManager;        ///< the instance when empty
    nf::Ref<nf::SceneObject> Panel;            ///< the board's panel with the two givers
    nf::Ref<nf::Button> interactionButton;     ///< shown while the character stands here
    nf::Ref<nf::Button> largeInteractionArea;  ///< a large tappable area doing the same
    nf::Ref<AllSafeAreaInteractionsController> interactionsController;  ///< one panel at a time
    nf::Ref<nf::SceneObject> PopupPanel;         ///< the popup with the generated quest
    nf::Ref<nf::Label> PopupPanelDescription;    ///< shows the quest's description key
    nf::Ref<nf::Label> PopupPanelAmount;         ///< the quest's required amount
    nf::Ref<QuestPanel> firstQuestPanelScript;   ///< giver 1
    nf::Ref<QuestPanel> secondQuestPanelScript;  ///< giver 2
    nf::Ref<nf::Button> startButton;             ///< the popup's start: StartQuest
    nf::Ref<nf::Button> popupCloseButton;        ///< back from the popup to the givers

    /// Refreshes the givers' panels.
    void UpdateQUestMenuInfo();
    /// Shows or hides the popup, then refreshes the givers' panels.
    void ShowPopup(bool isOn);
    /// The popup shows the translation of the description key `t`.
    void SetTextDescripton(const std::string& t);
    void SetTextAmount(const std::string& t);
    /// Asks giver `id` (1 or 2) for a quest.
    void QuestClick(int id);
    /// Takes the generated quest and starts the farm run; without one, nothing starts.
    void StartQuest();
    /// What either interaction button does: opens the board's panel, closing every other one.
    void OpenBoard();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnTriggerEnter(nf::SceneObject& other) override;
    void OnTriggerExit(nf::SceneObject& other) override;

private:
    QuestManager* Manager();
    void FirstGiverClicked() { QuestClick(1); }
    void SecondGiverClicked() { QuestClick(2); }
    void PopupClosed();
    void SetButtonsActive(bool active);
};

}  // namespace ninefold
