#pragma once

#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

namespace nf {

/// A control that reports a click: a press released over it while it is interactable. It draws
/// nothing itself; its state tints the picture and text on and below its object.
class Button final : public UiControl {
    NF_OBJECT(Button, UiControl)

public:
    /// The click listeners.
    UiEvent<>& Clicked() { return clicked_; }

protected:
    void OnActivate() override { clicked_.Invoke(); }

private:
    UiEvent<> clicked_;
};

}  // namespace nf
