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

private:
    nf::Ref<GameView> View() const;
};

}  // namespace ninefold
