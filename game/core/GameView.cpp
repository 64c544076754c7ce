/*
 * Turns the in-run buttons into slot calls: a bound button runs its click method, which plays the
 * click sound and then invokes the matching slot, where GameState has put its handlers. The view
 * itself decides nothing about the run. It also watches the input service's count of returns from
 * the background and taps its own pause button when that count changes, so an automatic pause
 * takes the button's route.
 */
#include "game/core/GameView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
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

void GameView::OnEnable() {
    BaseView::OnEnable();
    // Takes the current count as already seen, so returns that happened while the view was
    // disabled do not pause the run as soon as it shows.
    returnsSeen_ = GetWorld().Service<nf::Input>().ReturnsFromBackground();
}

// A player who left the game (another app, another tab, the phone locked) comes back to a
// paused run, not to a character already falling.
void GameView::OnFrame() {
    nf::World& world = GetWorld();
    const int returns = world.Service<nf::Input>().ReturnsFromBackground();
    if (returns == returnsSeen_) return;
    // Stored before the tap so that one change gives one tap. If the count went from 2 to 4
    // between frames, a single tap follows and 4 is kept.
    returnsSeen_ = returns;
    if (pauseClick) world.Service<nf::UiSystem>().Tap(pauseClick->Owner());
}

std::vector<BaseView::ButtonBinding> GameView::Bindings() {
    return {
        {pauseClick, nf::Action::Of<&GameView::PauseClick>(*this)},
        {gameOverClick, nf::Action::Of<&GameView::GameOverClick>(*this)},
        {continueGameClick, nf::Action::Of<&GameView::ContinueGameClick>(*this)},
    };
}

}  // namespace ninefold
