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
    Owner().SetActive(false);
}

void ModalPanel::OnEnable() {
    GetWorld().Service<UiSystem>().OpenPanel(*this);
}

void ModalPanel::OnDisable() {
    GetWorld().Service<UiSystem>().ClosePanel(*this);
}

void ModalPanel::Draw(UiPainter& painter) {
    painter.FillRect(Placement().rect, dimColor);
}

}  // namespace nf
