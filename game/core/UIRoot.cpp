/*
 * Holds the references through which the states reach their screens, and reports at creation those
 * left unset. A missing view is only logged, so the rest stay usable.
 */
#include "game/core/UIRoot.h"

#include "engine/core/World.h"
#include "game/core/BlackoutView.h"
#include "game/core/GameView.h"
#include "game/core/MenuView.h"
#include "game/core/PauseView.h"
#include "game/core/QuestionnaireView.h"

namespace ninefold {

void UIRoot::Reflect(nf::TypeBuilder<UIRoot>& type) {
    type.Field("menuView", &UIRoot::menuView)
        .Field("gameView", &UIRoot::gameView)
        .Field("pauseView", &UIRoot::pauseView)
        .Field("questionnaireView", &UIRoot::questionnaireView)
        .Field("blackoutView", &UIRoot::blackoutView);
}

void UIRoot::OnCreate() {
    // The views have different types, so each is reduced to its field name and a presence flag for
    // one loop to check. The loop does not stop at the first gap, so one run names every missing
    // view.
    const std::pair<const char*, bool> views[] = {
        {"menuView", static_cast<bool>(menuView)},
        {"gameView", static_cast<bool>(gameView)},
        {"pauseView", static_cast<bool>(pauseView)},
        {"questionnaireView", static_cast<bool>(questionnaireView)},
        {"blackoutView", static_cast<bool>(blackoutView)},
    };
    for (const auto& [field, present] : views) {
        if (!present) {
            GetWorld().GetLog().Error("UIRoot on \"{0}\" has no {1}: that screen cannot be shown",
                                      Owner().Name(), field);
        }
    }
}

}  // namespace ninefold
