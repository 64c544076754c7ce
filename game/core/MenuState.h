#pragma once

#include "game/core/BaseState.h"

namespace ninefold {

class MenuView;

/// The main menu.
class MenuState : public BaseState {
public:
    void PrepareState() override;
    void DestroyState() override;

    /// The start button: into the game with the default flags.
    void StartClicked();
    /// The new-game button: a player who finished the questionnaire is asked to confirm; a
    /// first-time player goes straight into the game, which hands over to the questionnaire.
    void NewGameButton();
    /// The confirmed new game.
    void NewGame();

private:
    nf::Ref<MenuView> View() const;
};

}  // namespace ninefold
