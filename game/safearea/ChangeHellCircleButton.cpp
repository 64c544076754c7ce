#include "game/safearea/ChangeHellCircleButton.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void ChangeHellCircleButton::OnStart() {
    // The button is on the same object; a click list is bound in code, not in the template.
    if (auto button = GetComponent<nf::Button>()) {
        button->Clicked().Add(nf::Action::Of<&ChangeHellCircleButton::OnClick>(*this));
    } else {
        GetWorld().GetLog().Error("ChangeHellCircleButton on \"{0}\" has no button",
                                  Owner().Name());
    }
}

void ChangeHellCircleButton::OnClick() {
    SoundManager::Instance().Click();
    GameManager::Instance().ChangeSaveAreaTo(circlesOfHell);
}

}  // namespace ninefold
