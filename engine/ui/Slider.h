#pragma once

#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiStyle.h"

namespace nf {

/// A horizontal control for a value between a minimum and a maximum: a press on it moves the
/// handle to the pointer and a drag carries it along, even outside the rectangle. It draws a
/// track, the filled part up to the value and a round handle as tall as its rectangle.
class Slider final : public UiControl {
    NF_OBJECT(Slider, UiControl)

public:
    static void Reflect(TypeBuilder<Slider>& type) {
        type.Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("value", &Slider::value_)
            .Field("trackColor", &Slider::trackColor)
            .Field("fillColor", &Slider::fillColor)
            .Field("handleColor", &Slider::handleColor);
    }

    float minValue = 0;                  ///< the value at the left end
    float maxValue = 1;                  ///< the value at the right end
    Color trackColor = UiStyle::kTrack;  ///< the empty part of the track
    Color fillColor = UiStyle::kEmber;   ///< the part up to the value
    Color handleColor = UiStyle::kKnob;  ///< the handle

    /// The value, kept between the minimum and the maximum.
    float Value() const;
    /// Sets the value (held between the ends); a change is reported to the listeners when
    /// `notify` is set.
    void SetValue(float value, bool notify = true);
    /// The value-changed listeners; they get the new value.
    UiEvent<float>& ValueChanged() { return valueChanged_; }

protected:
    void OnPress(Vec2 point) override { Follow(point); }
    void OnDrag(Vec2 point) override { Follow(point); }
    void Draw(UiPainter& painter) override;

private:
    void Follow(Vec2 point);
    float Low() const;
    float High() const;

    float value_ = 0;
    UiEvent<float> valueChanged_;
};

}  // namespace nf
