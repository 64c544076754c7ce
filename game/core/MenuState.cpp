/*
 * Drives the main menu: entry hooks the handlers into the menu view, sets the start button and the
 * camera, and shows the view; exit hides it and unhooks them. The stored "qCompleted" key splits
 * the paths. A player who has it can start directly or confirm a new game, which goes through the
 * questionnaire's last answer, while one without it is sent to GameState, which passes on to the
 * questionnaire.
 */
#include "game/core/MenuState.h"

#include <memory>

#include "engine/core/World.h"
#include "game/core/GameState.h"
#include "game/core/MenuView.h"
#include "game/core/StateMachine.h"
#include "game/presentation/Follow.h"
#include "game/quests/QButtonsScripts.h"

namespace ninefold {

namespace {
// Tests only that the key exists; its value is not read. GameState::PrepareState tests the same
// key, so the two must agree on the name or the menu would offer a start that ends in the
// questionnaire.
bool QuestionnaireDone(const StateMachine& machine) {
    return machine.GetWorld().GetPrefs().HasKey("qCompleted");
}
}  // namespace

nf::Ref<MenuView> MenuState::View() const {
    const nf::Ref<UIRoot> ui = Ui();
    return ui ? ui->MenuView() : nf::Ref<MenuView>();
}

void MenuState::PrepareState() {
    const nf::Ref<MenuView> view = View();
    if (!view) return;
    view->OnStartClicked.Combine(Listener::Of<&MenuState::StartClicked>(*this));
    view->OnNewGameClicked.Combine(Listener::Of<&MenuState::NewGame>(*this));
    view->OnNewGameButtonClicked.Combine(Listener::Of<&MenuState::NewGameButton>(*this));
    // Set on each entry, because the questionnaire may have been completed since the menu was last
    // shown.
    if (view->startButton) view->startButton->SetActive(QuestionnaireDone(*owner));
    const nf::Ref<nf::SceneObject> camera = owner->GetWorld().FindWithTag("MainCamera");
    // A missing camera gives a null reference here, so the camera step is skipped and the menu
    // still shows.
    if (const nf::Ref<Follow> follow = camera ? camera->GetComponent<Follow>() : nullptr) {
        follow->SetPositionForMMenu();
    }
    view->ShowView();
}

void MenuState::DestroyState() {
    const nf::Ref<MenuView> view = View();
    if (!view) return;
    view->HideView();
    view->OnStartClicked.Remove(Listener::Of<&MenuState::StartClicked>(*this));
    view->OnNewGameClicked.Remove(Listener::Of<&MenuState::NewGame>(*this));
    view->OnNewGameButtonClicked.Remove(Listener::Of<&MenuState::NewGameButton>(*this));
}

void MenuState::StartClicked() {
    // The default flags mean load content and no restart, so with the questionnaire done this
    // leads to the safe area.
    owner->ChangeState(std::make_unique<GameState>());
}

void MenuState::NewGameButton() {
    const bool done = QuestionnaireDone(*owner);
    if (const nf::Ref<MenuView> view = View(); view && view->newGamePanelQ) {
        // Also hides the panel when the questionnaire is not done, in case it was left open.
        view->newGamePanelQ->SetActive(done);
    }
    // The state change comes last, as this state may be gone once it returns.
    if (!done) owner->ChangeState(std::make_unique<GameState>());
}

void MenuState::NewGame() {
    const nf::Ref<MenuView> view = View();
    if (!view) return;
    if (view->newGamePanelQ) view->newGamePanelQ->SetActive(false);
    // Only a player who finished the questionnaire is asked to confirm: the retake decides the
    // circle from the answers of this program run and a fresh random one.
    if (view->last) {
        view->last->LastAnswer();
    } else {
        owner->GetWorld().GetLog().Error("The menu has no questionnaire last answer to start from");
    }
}

}  // namespace ninefold
