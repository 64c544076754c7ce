#pragma once

#include "game/core/BaseView.h"
#include "game/core/ListenerSlot.h"

namespace ninefold {

/// The onboarding questionnaire's screen; its way back to the menu.
class QuestionnaireView : public BaseView {
    NF_OBJECT(QuestionnaireView, BaseView)

public:
    static void Reflect(nf::TypeBuilder<QuestionnaireView>& type);

    ListenerSlot OnMenuClicked;  ///< the menu button

    nf::Ref<nf::Button> menuClick;  ///< calls MenuClick

    void MenuClick();

protected:
    std::vector<ButtonBinding> Bindings() override;
};

}  // namespace ninefold
