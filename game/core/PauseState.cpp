/*
 * Freezes game time while the pause screen is up and turns its three buttons into state changes.
 * GameState left the run alive on the way in, so each way out settles its fate: resume keeps it,
 * restart asks the next GameState for a new one, and menu ends it here. DestroyState sets the time
 * scale back to 1 on every one of these paths.
 */
#include "game/core/PauseState.h"

#include <memory>

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/MenuState.h"
#include "game/core/PauseView.h"
#include "game/core/StateMachine.h"

namespace ninefold {

nf::Ref<PauseView> PauseState::View() const {
    const nf::Ref<UIRoot> ui = Ui();
    return ui ? ui->PauseView() : nf::Ref<PauseView>();
}

void PauseState::PrepareState() {
    // Comes before the view lookup, so time stops even if there is no pause view.
    owner->GetWorld().GetTime().SetTimeScale(0);
    if (const nf::Ref<PauseView> view = View()) {
        view->OnRestartClicked.Combine(Listener::Of<&PauseState::RestartClicked>(*this));
        view->OnMenuClicked.Combine(Listener::Of<&PauseState::MenuClicked>(*this));
        view->OnResumeClicked.Combine(Listener::Of<&PauseState::ResumeClicked>(*this));
        view->ShowView();
    }
}

void PauseState::DestroyState() {
    if (const nf::Ref<PauseView> view = View()) {
        view->HideView();
        view->OnRestartClicked.Remove(Listener::Of<&PauseState::RestartClicked>(*this));
        view->OnMenuClicked.Remove(Listener::Of<&PauseState::MenuClicked>(*this));
        view->OnResumeClicked.Remove(Listener::Of<&PauseState::ResumeClicked>(*this));
    }
    owner->GetWorld().GetTime().SetTimeScale(1);
}

void PauseState::MenuClicked() {
    // The run must be ended here: GameState skipped its own GameOver when it was paused, and
    // MenuState does not call it.
    GameManager::Instance().GameOver();
    owner->ChangeState(std::make_unique<MenuState>());
}

void PauseState::ResumeClicked() {
    auto game = std::make_unique<GameState>();
    // Only loading is switched off. destroyGameContent keeps its default of true, so leaving the
    // resumed state other than by pausing ends the run.
    game->loadGameContent = false;
    owner->ChangeState(std::move(game));
}

void PauseState::RestartClicked() {
    auto game = std::make_unique<GameState>();
    // loadGameContent stays true as well; without it PrepareState would return before it looks at
    // restartGame.
    game->restartGame = true;
    owner->ChangeState(std::move(game));
}

}  // namespace ninefold
