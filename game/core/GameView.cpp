#include "game/core/GameView.h"

#include "game/presentation/SoundManager.h"
#include "game/safearea/SafeArea.h"

namespace ninefold {

void GameView::Reflect(nf::TypeBuilder<GameView>& type) {
    type.Field("pauseClick", &GameView::pauseClick)
        .Field("gameOverClick", &GameView::gameOverClick)
        .Field("continueGameClick", &GameView::continueGameClick)
        .Field("safeArea", &GameView::safeArea);
}

void GameView::PauseClick() {
    SoundManager::Instance().Click();
    OnPauseClicked.Invoke();
}

void GameView::GameOverClick() {
    SoundManager::Instance().Click();
    OnGameOverClicked.Invoke();
}

void GameView::ContinueGameClick() {
    SoundManager::Instance().Click();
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
