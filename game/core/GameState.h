#pragma once

#include "game/core/BaseState.h"

namespace ninefold {

class GameView;

/// A run, or a stay in the safe area. Whoever makes it sets its flags before the change.
class GameState : public BaseState {
public:
    bool loadGameContent = true;     ///< on entry, start a run or a stay; false back from pause
    bool destroyGameContent = true;  ///< on exit, end the run
    bool restartGame = false;        ///< on entry, a new run in the current level

    void PrepareState() override;
    void DestroyState() override;

    /// The pause button: the run survives the pause.
    void PauseClicked();
    /// The lose panel's give-up: back to the safe area of the same circle, without reward.
    void GameOverClicked();
    /// A continue after a loss: the character comes back where it died.
    void ContinueGameClicked();

private:
    nf::Ref<GameView> View() const;
};

}  // namespace ninefold
