#include "game/core/PauseView.h"

namespace ninefold {

void PauseView::Reflect(nf::TypeBuilder<PauseView>& type) {
    type.Field("resumeClick", &PauseView::resumeClick)
        .Field("menuClick", &PauseView::menuClick)
        .Field("restartClick", &PauseView::restartClick);
}

void PauseView::ResumeClick() {
    OnResumeClicked.Invoke();
}

void PauseView::MenuClick() {
    OnMenuClicked.Invoke();
}

void PauseView::RestartClick() {
    OnRestartClicked.Invoke();
}

std::vector<BaseView::ButtonBinding> PauseView::Bindings() {
    return {
        {resumeClick, nf::Action::Of<&PauseView::ResumeClick>(*this)},
        {menuClick, nf::Action::Of<&PauseView::MenuClick>(*this)},
        {restartClick, nf::Action::Of<&PauseView::RestartClick>(*this)},
    };
}

}  // namespace ninefold
