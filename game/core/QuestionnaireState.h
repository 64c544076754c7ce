#pragma once

#include "game/core/BaseState.h"

namespace ninefold {

class QuestionnaireView;

/// The onboarding questionnaire.
class QuestionnaireState : public BaseState {
public:
    void PrepareState() override;
    void DestroyState() override;

    /// Back to the menu.
    void MenuClicked();

private:
    nf::Ref<QuestionnaireView> View() const;
};

}  // namespace ninefold
