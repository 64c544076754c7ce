/*
 * Passes the pause screen's clicks on: Bindings pairs each button with a method that plays the
 * click sound and then invokes a slot. PauseState fills those slots while it is current, so at
 * other times a click method would only make the sound.
 */
#include "game/core/PauseView.h"

#include "game/presentation/SoundManager.h"

namespace ninefold {

void PauseView::Reflect(nf::TypeBuilder<PauseView>& type) {
    type.Field("resumeClick", &PauseView::resumeClick)
        .Field("menuClick", &PauseView::menuClick)
        .Field("restartClick", &PauseView::restartClick);
}

void PauseView::ResumeClick() {
    SoundManager::Instance().Click();
    OnResumeClicked.Invoke();
}

void PauseView::MenuClick() {
    SoundManager::Instance().Click();
    OnMenuClicked.Invoke();
}

void PauseView::RestartClick() {
    SoundManager::Instance().Click();
    OnRestartClicked.Invoke();
}

std::vector<BaseView::ButtonBinding> PauseView::Bindings() {
    // A button added to the screen needs an entry here and in Reflect as well as its own slot.
    return {
        {resumeClick, nf::Action::Of<&PauseView::ResumeClick>(*this)},
        {menuClick, nf::Action::Of<&PauseView::MenuClick>(*this)},
        {restartClick, nf::Action::Of<&PauseView::RestartClick>(*this)},
    };
}

}  // namespace ninefold
