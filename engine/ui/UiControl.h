#pragma once

#include "engine/ui/UiElement.h"

namespace nf {

/// An element the player works with (button, slider, toggle, text input). It always catches
/// taps in its rectangle, so a control that is not interactable still keeps taps from what lies
/// below it. Its state tints its object and everything below it: darker while pressed, grey
/// and faded while not interactable.
class UiControl : public UiElement {
    NF_OBJECT(UiControl, UiElement)

public:
    static void Reflect(TypeBuilder<UiControl>& type) {
        type.Field("interactable", &UiControl::interactable)
            .Field("pressedTint", &UiControl::pressedTint)
            .Field("disabledTint", &UiControl::disabledTint);
    }

    bool interactable = true;                    ///< false: it catches taps but ignores them
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};   ///< laid over it while a press is held on it
    Color disabledTint{0.5f, 0.5f, 0.5f, 0.5f};  ///< laid over it while it is not interactable

    bool CatchesTaps() const override { return true; }
    /// The tint the control's state lays over its object and everything below it.
    Color StateTint() const;
    /// True while a press that began on the control is held over it.
    bool IsPressed() const { return held_ && over_ && interactable; }

protected:
    /// A press began on the control at `point` (output pixels); it is interactable.
    virtual void OnPress(Vec2 point) { (void)point; }
    /// The press that began on the control moved to `point`, over the control or not.
    virtual void OnDrag(Vec2 point) { (void)point; }
    /// The press that began on the control was released over it: a click.
    virtual void OnActivate() {}
    void OnDisable() override;

private:
    friend class UiSystem;
    void PointerDown(Vec2 point);
    void PointerMove(Vec2 point, bool over);
    void PointerUp(bool over);

    bool held_ = false;  // a press began on the control and is not released
    bool over_ = false;  // that press is over the control now
};

}  // namespace nf
