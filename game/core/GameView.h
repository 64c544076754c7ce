#pragma once

#include "game/core/BaseView.h"
#include "game/core/ListenerSlot.h"

namespace ninefold {

class SafeArea;

/// The in-run view: the pause button, and the give-up and continue buttons of the lose panel.
class GameView : public BaseView {
    NF_OBJECT(GameView, BaseView)

public:
    static void Reflect(nf::TypeBuilder<GameView>& type);

    ListenerSlot OnPauseClicked;         ///< the pause button
    ListenerSlot OnFinishClicked;        ///< never filled or called
    ListenerSlot OnGameOverClicked;      ///< the give-up button of the lose panel
    ListenerSlot OnContinueGameClicked;  ///< continue after a loss

    nf::Ref<nf::Button> pauseClick;         ///< calls PauseClick
    nf::Ref<nf::Button> gameOverClick;      ///< calls GameOverClick
    nf::Ref<nf::Button> continueGameClick;  ///< calls ContinueGameClick
    nf::Ref<SafeArea> safeArea;             ///< the safe area, rebuilt when the player gives up

    void PauseClick();
    void GameOverClick();
    void ContinueGameClick();

protected:
    std::vector<ButtonBinding> Bindings() override;
    nf::Ref<nf::Button> BackButton() override { return pauseClick; }
    void OnEnable() override;
    void OnFrame() override;

private:
    int returnsSeen_ = 0;
};

}  // namespace ninefold
