#include "game/core/BaseView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace ninefold {

void BaseView::ShowView() {
    Owner().SetActive(true);
}

void BaseView::HideView() {
    Owner().SetActive(false);
}

void BaseView::OnEnable() {
    for (const ButtonBinding& binding : Bindings()) {
        if (binding.button) binding.button->Clicked().Add(binding.handler);
    }
}

// The back press goes through the interface as a tap, so it does what the button does and
// nothing when a panel covers the button.
void BaseView::OnFrame() {
    const nf::Ref<nf::Button> back = BackButton();
    if (!back) return;
    nf::World& world = GetWorld();
    nf::Input& input = world.Service<nf::Input>();
    if (input.BackPressed() && world.Service<nf::UiSystem>().Tap(back->Owner())) {
        input.TakeBackPress();
    }
}

void BaseView::OnDisable() {
    for (const ButtonBinding& binding : Bindings()) {
        if (binding.button) binding.button->Clicked().Remove(binding.handler);
    }
}

}  // namespace ninefold
