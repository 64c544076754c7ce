#include "game/core/GameView.h"

namespace ninefold {

void GameView::Reflect(nf::TypeBuilder<GameView>& type) {
    type.Field("pauseClick", &GameView::pauseClick)
        .Field("gameOverClick", &GameView::gameOverClick)
        .Field("continueGameClick", &GameView::continueGameClick);
}

void GameView::PauseClick() {
    OnPauseClicked.Invoke();
}

void GameView::GameOverClick() {
    OnGameOverClicked.Invoke();
}

void GameView::ContinueGameClick() {
    OnContinueGameClicked.Invoke();
}

std::vector<BaseView::ButtonBinding> GameView::Bindings() {
    return {
        {pauseClick, nf::Action::Of<&GameView::PauseClick>(*this)},
        {gameOverClick, nf::Action::Of<&GameView::GameOverClick>(*this)},
        {continueGameClick, nf::Action::Of<&GameView::ContinueGameClick>(*this)},
    };
}

}  // namespace ninefold
