/*
 * Keeps an on/off state, reports only real changes of it, and draws it as a knob on a track.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/UiPainter.h"

namespace nf {

void Toggle::SetOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (notify) changed_.Invoke(isOn_);
}

void Toggle::Draw(UiPainter& painter) {
    const UiPlacement& at = Placement();
    const PixelRect& rect = at.rect;
    painter.FillRoundedRect(rect, rect.height * 0.5f, Tint(isOn_ ? onColor : offColor, at.tint));
    const float inset = rect.height * 0.1f;
    const float knob = rect.height - 2 * inset;
    // In a 100 by 50 rectangle the inset is 5 and the knob 40, so it starts at 5 when off and 55
    // when on.
    const float x = isOn_ ? rect.x + rect.width - inset - knob : rect.x + inset;
    painter.FillRoundedRect({x, rect.y + inset, knob, knob}, knob * 0.5f, Tint(knobColor, at.tint));
}

}  // namespace nf
