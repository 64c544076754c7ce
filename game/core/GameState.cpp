#include "game/core/GameState.h"

#include <memory>

#include "engine/core/World.h"
#include "game/core/GameView.h"
#include "game/core/PauseState.h"
#include "game/core/QuestionnaireState.h"
#include "game/core/StateMachine.h"

namespace ninefold {

nf::Ref<GameView> GameState::View() const {
    const nf::Ref<UIRoot> ui = Ui();
    return ui ? ui->GameView() : nf::Ref<GameView>();
}

void GameState::PrepareState() {
    if (const nf::Ref<GameView> view = View()) {
        view->OnPauseClicked.Combine(Listener::Of<&GameState::PauseClicked>(*this));
        view->ShowView();
    }
    if (!loadGameContent) return;
    nf::World& world = owner->GetWorld();
    const bool questionnaireDone = world.GetPrefs().HasKey("qCompleted");
    if (!restartGame && questionnaireDone) {
        world.GetLog().Info("restart in Safe Area");
    } else if (!restartGame) {
        world.GetLog().Info("Change state to Questionnaire");
        owner->ChangeState(std::make_unique<QuestionnaireState>());
    } else {
        world.GetLog().Info("restart in game");
    }
}

void GameState::DestroyState() {
    if (const nf::Ref<GameView> view = View()) {
        view->HideView();
        view->OnPauseClicked.Remove(Listener::Of<&GameState::PauseClicked>(*this));
    }
}

void GameState::PauseClicked() {
    destroyGameContent = false;
    owner->ChangeState(std::make_unique<PauseState>());
}

}  // namespace ninefold
