#include "game/core/QuestionnaireView.h"

#include "game/presentation/SoundManager.h"

namespace ninefold {

void QuestionnaireView::Reflect(nf::TypeBuilder<QuestionnaireView>& type) {
    type.Field("menuClick", &QuestionnaireView::menuClick);
}

void QuestionnaireView::MenuClick() {
    SoundManager::Instance().Click();
    OnMenuClicked.Invoke();
}

std::vector<BaseView::ButtonBinding> QuestionnaireView::Bindings() {
    return {{menuClick, nf::Action::Of<&QuestionnaireView::MenuClick>(*this)}};
}

}  // namespace ninefold
