#include "game/core/BaseView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace ninefold {

void BaseView::ShowView() {
    Owner().SetActive(true);
}

void BaseView::HideView() {
    Owner().SetActive(false);
}

// The back press reaches the button through the interface as a tap, so it does what the
// button does, and nothing while a panel is open or something covers the button.
void BaseView::OnEnable() {
    for (const ButtonBinding& binding : Bindings()) {
        if (binding.button) binding.button->Clicked().Add(binding.handler);
    }
    if (const nf::Ref<nf::Button> back = BackButton()) {
        GetWorld().Service<nf::UiSystem>().AddBackButton(*back);
    }
}

void BaseView::OnDisable() {
    for (const ButtonBinding& binding : Bindings()) {
        if (binding.button) binding.button->Clicked().Remove(binding.handler);
    }
    if (const nf::Ref<nf::Button> back = BackButton()) {
        GetWorld().Service<nf::UiSystem>().RemoveBackButton(*back);
    }
}

}  // namespace ninefold
