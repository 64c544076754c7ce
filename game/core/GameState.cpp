/*
 * Runs the play phase: entry hooks handlers into the in-run view and then starts a run, restarts
 * one or hands over to the questionnaire, while exit ends the run unless told to leave it alive.
 * The public flags steer both ends, so they must be set before PrepareState or DestroyState reads
 * them. What PrepareState combines into the view's slots DestroyState removes, and the two must
 * list the same handlers or stale ones pile up in the slots.
 */
#include "game/core/GameState.h"

#include <memory>

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/GameView.h"
#include "game/core/PauseState.h"
#include "game/core/QuestionnaireState.h"
#include "game/core/StateMachine.h"
#include "game/quests/QuestManager.h"
#include "game/safearea/SafeArea.h"

namespace ninefold {

nf::Ref<GameView> GameState::View() const {
    const nf::Ref<UIRoot> ui = Ui();
    return ui ? ui->GameView() : nf::Ref<GameView>();
}

void GameState::PrepareState() {
    if (const nf::Ref<GameView> view = View()) {
        view->OnPauseClicked.Combine(Listener::Of<&GameState::PauseClicked>(*this));
        view->OnGameOverClicked.Combine(Listener::Of<&GameState::GameOverClicked>(*this));
        view->OnContinueGameClicked.Combine(Listener::Of<&GameState::ContinueGameClicked>(*this));
        view->ShowView();
    }
    // A resume stops here: the paused run still exists, so only the view and its handlers had to
    // come back.
    if (!loadGameContent) return;
    nf::World& world = owner->GetWorld();
    const bool questionnaireDone = world.GetPrefs().HasKey("qCompleted");
    GameManager& manager = GameManager::Instance();
    // With restartGame false, a stored "qCompleted" leads to StartGame(false, true), and a missing
    // key to a hard reset and the questionnaire. With restartGame true the key makes no
    // difference.
    if (!restartGame && questionnaireDone) {
        world.GetLog().Info("restart in Safe Area");
        manager.StartGame(false, true);
    } else if (!restartGame) {
        manager.GameHardReset();
        world.GetLog().Info("Change state to Questionnaire");
        owner->ChangeState(std::make_unique<QuestionnaireState>());
    } else {
        world.GetLog().Info("restart in game");
        // Restarting while in the safe area must not throw the character into a level.
        manager.StartGame(false, manager.IsInSafeArea());
    }
}

void GameState::DestroyState() {
    // Stands outside the view check so that the run ends even when there is no view.
    if (destroyGameContent) GameManager::Instance().GameOver();
    if (const nf::Ref<GameView> view = View()) {
        view->HideView();
        view->OnPauseClicked.Remove(Listener::Of<&GameState::PauseClicked>(*this));
        view->OnGameOverClicked.Remove(Listener::Of<&GameState::GameOverClicked>(*this));
        view->OnContinueGameClicked.Remove(Listener::Of<&GameState::ContinueGameClicked>(*this));
    }
}

void GameState::PauseClicked() {
    // DestroyState reads this flag as the state is left, so it has to be cleared before the
    // change; otherwise pausing would end the run.
    destroyGameContent = false;
    owner->ChangeState(std::make_unique<PauseState>());
}

// The state stays current here: the quest is failed, the safe area is set up again, and only then
// is the character sent there. A missing quest manager or safe area skips its own step but not the
// teleport.
void GameState::GameOverClicked() {
    if (const nf::Ref<QuestManager> quests = QuestManager::Find()) quests->QuestFailed();
    if (const nf::Ref<GameView> view = View(); view && view->safeArea) {
        view->safeArea->InitializeSafeArea();
    }
    GameManager::Instance().PlayerTPtoSafeArea(false, true);
}

void GameState::ContinueGameClicked() {
    GameManager::Instance().ContinueGame();
}

}  // namespace ninefold
