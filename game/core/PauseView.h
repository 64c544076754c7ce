#pragma once

#include "game/core/BaseView.h"
#include "game/core/ListenerSlot.h"

namespace ninefold {

/// The pause screen: resume, restart and back to the menu.
class PauseView : public BaseView {
    NF_OBJECT(PauseView, BaseView)

public:
    static void Reflect(nf::TypeBuilder<PauseView>& type);

    ListenerSlot OnResumeClicked;   ///< the resume button
    ListenerSlot OnMenuClicked;     ///< the menu button
    ListenerSlot OnRestartClicked;  ///< the restart button

    nf::Ref<nf::Button> resumeClick;   ///< calls ResumeClick
    nf::Ref<nf::Button> menuClick;     ///< calls MenuClick
    nf::Ref<nf::Button> restartClick;  ///< calls RestartClick

    void ResumeClick();
    void MenuClick();
    void RestartClick();

protected:
    std::vector<ButtonBinding> Bindings() override;
    nf::Ref<nf::Button> BackButton() override { return resumeClick; }
};

}  // namespace ninefold
