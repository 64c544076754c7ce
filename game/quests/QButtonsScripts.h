#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Serialize.h"
#include "engine/ui/Button.h"
#include "game/common/Singleton.h"

namespace ninefold {

class GameManager;

/// One answer button of a question and the circle (0 = First ... 8 = Ninth) it
/// stands for.
class QAnswer {
    NF_RECORD(QAnswer)

public:
    static void Reflect(nf::TypeBuilder<QAnswer>& type) {
        type.Field("button", &QAnswer::button).Field("hellLvl", &QAnswer::hellLvl);
    }

    nf::Ref<nf::Button> button;  ///< calls Answer(hellLvl)
    int hellLvl = 0;             ///< the circle this answer stands for
};

/// The behaviour on one question panel of the questionnaire: its answers are
/// recorded on the game manager and lead to the next panel; the last panel's
/// control ends the questionnaire, stores the chosen circle under "qCompleted"
/// and starts the game there.
class QButtonsScripts : public nf::Behaviour {
    NF_OBJECT(QButtonsScripts, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<QButtonsScripts>& type);

    nf::Ref<GameManager> gameManager;         ///< holds the answers; the instance when empty
    nf::Ref<nf::SceneObject> nextQ;           ///< the panel shown after this one
    std::string qCompleteKey = "qCompleted";  ///< where the chosen circle is stored
    std::vector<QAnswer> answers;             ///< this panel's answer buttons
    nf::Ref<nf::Button> lastAnswerButton;     ///< ends the questionnaire (the last panel only)

    /// Records one answer, shows the next panel and hides this one.
    void Answer(int hellLvl);
    /// Records a random last answer, decides and stores the circle, and starts
    /// the game.
    void LastAnswer();

    /// The answer given most often; on a tie the one that came first in the list.
    /// -1 for none.
    static int MostFrequent(const std::vector<int>& answers);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    GameManager& Manager();
    void AnswerClicked(int index);
    std::vector<int> handlerIds_;  // one click listener per answer, while enabled
};

}  // namespace ninefold
