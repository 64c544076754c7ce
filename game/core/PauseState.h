#pragma once

#include "game/core/BaseState.h"

namespace ninefold {

class PauseView;

/// The pause screen; game time stands still while it is current.
class PauseState : public BaseState {
public:
    void PrepareState() override;
    void DestroyState() override;

    /// Back to the menu.
    void MenuClicked();
    /// The paused run goes on.
    void ResumeClicked();
    /// A new run in the current level.
    void RestartClicked();

private:
    nf::Ref<PauseView> View() const;
};

}  // namespace ninefold
