/*
 * Maps the pointer to a value and the value back to a handle position. Presses and drags both
 * reach Follow, which turns the pointer into a fraction of the handle's travel and passes the
 * result to SetValue, where it is clamped, stored and reported. Draw applies the inverse mapping.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/ui/UiPainter.h"

namespace nf {

// The ends may be reversed (minValue 10, maxValue 0 falls to the right), while std::clamp needs
// its lower bound first.
float Slider::Low() const {
    return std::min(minValue, maxValue);
}

float Slider::High() const {
    return std::max(minValue, maxValue);
}

float Slider::Value() const {
    return std::clamp(value_, Low(), High());
}

void Slider::SetValue(float value, bool notify) {
    const float before = Value();
    value_ = std::clamp(value, Low(), High());
    if (notify && value_ != before) valueChanged_.Invoke(value_);
}

void Slider::Follow(Vec2 point) {
    // The handle's centre travels between half a handle from each end, so it never leaves the
    // rectangle; the value follows the centre.
    const PixelRect& rect = Placement().rect;
    const float travel = rect.width - rect.height;
    // In a 200 by 40 rectangle the travel is 160, so a press 100 from the left gives (100 - 20) /
    // 160 = 0.5. Without travel the handle stays at the left end.
    const float t = travel > 0 ? (point.x - rect.x - rect.height * 0.5f) / travel : 0;
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::Draw(UiPainter& painter) {
    const UiPlacement& at = Placement();
    const PixelRect& rect = at.rect;
    const float span = maxValue - minValue;
    const float t = span != 0 ? (Value() - minValue) / span : 0;
    const float thickness = rect.height * 0.35f;
    const PixelRect track{rect.x, rect.y + (rect.height - thickness) * 0.5f, rect.width, thickness};
    painter.FillRoundedRect(track, thickness * 0.5f, Tint(trackColor, at.tint));
    const float handleX = rect.x + (rect.width - rect.height) * t;
    PixelRect fill = track;
    fill.width = handleX + rect.height * 0.5f - rect.x;
    painter.FillRoundedRect(fill, thickness * 0.5f, Tint(fillColor, at.tint));
    painter.FillRoundedRect({handleX, rect.y, rect.height, rect.height}, rect.height * 0.5f,
                            Tint(handleColor, at.tint));
}

}  // namespace nf
