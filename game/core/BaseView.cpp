#include "game/core/BaseView.h"

#include "engine/core/SceneObject.h"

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

void BaseView::OnDisable() {
    for (const ButtonBinding& binding : Bindings()) {
        if (binding.button) binding.button->Clicked().Remove(binding.handler);
    }
}

}  // namespace ninefold
