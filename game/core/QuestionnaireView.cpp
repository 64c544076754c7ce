/*
 * Shows the questionnaire with a single question panel and passes the menu click to its slot after
 * the click sound.
 */
#include "game/core/QuestionnaireView.h"

#include "game/presentation/SoundManager.h"

namespace ninefold {

void QuestionnaireView::Reflect(nf::TypeBuilder<QuestionnaireView>& type) {
    type.Field("menuClick", &QuestionnaireView::menuClick)
        .Field("questions", &QuestionnaireView::questions);
}

void QuestionnaireView::ShowView() {
    BaseView::ShowView();
    bool shown = false;
    for (const nf::Ref<nf::SceneObject>& question : questions) {
        if (!question) continue;
        // Keeps the first active panel and hides the rest. With three panels where the first and
        // third are active, the first stays and the third goes off.
        const bool show = !shown && question->ActiveSelf();
        shown = shown || show;
        question->SetActive(show);
    }
    // Reached with no active panel, for instance when all are off, so the screen opens on the
    // first question.
    if (!shown && !questions.empty() && questions.front()) questions.front()->SetActive(true);
}

void QuestionnaireView::MenuClick() {
    SoundManager::Instance().Click();
    OnMenuClicked.Invoke();
}

std::vector<BaseView::ButtonBinding> QuestionnaireView::Bindings() {
    return {{menuClick, nf::Action::Of<&QuestionnaireView::MenuClick>(*this)}};
}

}  // namespace ninefold
