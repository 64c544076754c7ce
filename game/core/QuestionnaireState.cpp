/*
 * Shows the questionnaire and offers one way out from here, the menu button. Entry hooks the
 * handler and then shows the view, and exit does the reverse.
 */
#include "game/core/QuestionnaireState.h"

#include <memory>

#include "game/core/MenuState.h"
#include "game/core/QuestionnaireView.h"
#include "game/core/StateMachine.h"

namespace ninefold {

nf::Ref<QuestionnaireView> QuestionnaireState::View() const {
    const nf::Ref<UIRoot> ui = Ui();
    // An empty reference stands for a missing UI root, so entry and exit then do nothing instead
    // of dereferencing null.
    return ui ? ui->QuestionnaireView() : nf::Ref<QuestionnaireView>();
}

void QuestionnaireState::PrepareState() {
    if (const nf::Ref<QuestionnaireView> view = View()) {
        view->OnMenuClicked.Combine(Listener::Of<&QuestionnaireState::MenuClicked>(*this));
        view->ShowView();
    }
}

void QuestionnaireState::DestroyState() {
    if (const nf::Ref<QuestionnaireView> view = View()) {
        view->HideView();
        view->OnMenuClicked.Remove(Listener::Of<&QuestionnaireState::MenuClicked>(*this));
    }
}

void QuestionnaireState::MenuClicked() {
    owner->ChangeState(std::make_unique<MenuState>());
}

}  // namespace ninefold
