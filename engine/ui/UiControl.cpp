/*
 * Turns one press into OnPress, OnDrag and OnActivate; held_ links the steps, so moves and
 * releases without an accepted press are ignored.
 */
#include "engine/ui/UiControl.h"

namespace nf {

Color UiControl::StateTint() const {
    if (!interactable) return disabledTint;
    if (IsPressed()) return pressedTint;
    return {1, 1, 1, 1};
}

void UiControl::OnDisable() {
    held_ = false;
    over_ = false;
}

void UiControl::PointerDown(Vec2 point) {
    if (!interactable) return;
    held_ = true;
    over_ = true;
    OnPress(point);
}

void UiControl::PointerMove(Vec2 point, bool over) {
    if (!held_) return;
    over_ = over;
    if (interactable) OnDrag(point);
}

void UiControl::PointerUp(bool over) {
    if (!held_) return;
    // Cleared before OnActivate, so a click handler already sees the control as not pressed.
    held_ = false;
    over_ = false;
    if (over && interactable) OnActivate();
}

}  // namespace nf
