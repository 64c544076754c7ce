#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "game/core/BaseView.h"
#include "game/core/ListenerSlot.h"

namespace ninefold {

/// The onboarding questionnaire's screen: a chain of question panels, one shown at a time, and
/// its way back to the menu.
class QuestionnaireView : public BaseView {
    NF_OBJECT(QuestionnaireView, BaseView)

public:
    static void Reflect(nf::TypeBuilder<QuestionnaireView>& type);

    ListenerSlot OnMenuClicked;  ///< the menu button

    nf::Ref<nf::Button> menuClick;                    ///< calls MenuClick
    std::vector<nf::Ref<nf::SceneObject>> questions;  ///< the question panels, in order

    /// Shows the screen with exactly one question panel: the one the player left off at, or the
    /// first once the chain has run through (the last answer shows the first panel again
    /// without hiding its own).
    void ShowView() override;
    void MenuClick();

protected:
    std::vector<ButtonBinding> Bindings() override;
};

}  // namespace ninefold
