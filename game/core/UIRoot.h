#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ninefold {

class MenuView;
class GameView;
class PauseView;
class QuestionnaireView;
class BlackoutView;

/// The set of screens the state machine switches between, and the blackout cover over them.
class UIRoot : public nf::Behaviour {
    NF_OBJECT(UIRoot, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<UIRoot>& type);

    nf::Ref<::ninefold::MenuView> menuView;
    nf::Ref<::ninefold::GameView> gameView;
    nf::Ref<::ninefold::PauseView> pauseView;
    nf::Ref<::ninefold::QuestionnaireView> questionnaireView;
    nf::Ref<::ninefold::BlackoutView> blackoutView;

    /// The main menu.
    nf::Ref<::ninefold::MenuView> MenuView() const { return menuView; }
    /// The in-run view with its pause button.
    nf::Ref<::ninefold::GameView> GameView() const { return gameView; }
    /// The pause screen.
    nf::Ref<::ninefold::PauseView> PauseView() const { return pauseView; }
    /// The onboarding questionnaire.
    nf::Ref<::ninefold::QuestionnaireView> QuestionnaireView() const { return questionnaireView; }
    /// The full-screen fade to black and back.
    nf::Ref<::ninefold::BlackoutView> BlackoutView() const { return blackoutView; }

protected:
    void OnCreate() override;
};

}  // namespace ninefold
