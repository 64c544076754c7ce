#include "engine/ui/ModalPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace nf {

void ModalPanel::Close() {
    // Pressed like a finger would: the handler of a screen's close button may do more than hide.
    if (closeButton && closeButton->IsActiveAndEnabled() &&
        GetWorld().Service<UiSystem>().Tap(closeButton->Owner())) {
        return;
    }
    Hide();
}

void ModalPanel::Hide() {
    Owner().SetActive(false);
}

void ModalPanel::OnEnable() {
    if (closeButton) closeButton->Clicked().Add(Action::Of<&ModalPanel::Hide>(*this));
    GetWorld().Service<UiSystem>().OpenPanel(*this);
}

void ModalPanel::OnDisable() {
    if (closeButton) closeButton->Clicked().Remove(Action::Of<&ModalPanel::Hide>(*this));
    GetWorld().Service<UiSystem>().ClosePanel(*this);
}

void ModalPanel::Draw(UiPainter& painter) {
    painter.FillRect(Placement().rect, dimColor);
}

}  // namespace nf
