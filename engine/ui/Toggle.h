#pragma once

#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiStyle.h"

namespace nf {

/// An on/off switch that flips on a click. It draws a rounded track, lit when on, with a round
/// knob at the left (off) or right (on) end.
class Toggle final : public UiControl {
    NF_OBJECT(Toggle, UiControl)

public:
    static void Reflect(TypeBuilder<Toggle>& type) {
        type.Field("isOn", &Toggle::isOn_)
            .Field("onColor", &Toggle::onColor)
            .Field("offColor", &Toggle::offColor)
            .Field("knobColor", &Toggle::knobColor);
    }

    Color onColor = UiStyle::kEmber;   ///< the track while on
    Color offColor = UiStyle::kTrack;  ///< the track while off
    Color knobColor = UiStyle::kKnob;  ///< the knob

    /// True while switched on.
    bool IsOn() const { return isOn_; }
    /// Switches on or off; a change is reported to the listeners when `notify` is set.
    void SetOn(bool on, bool notify = true);
    /// The changed listeners; they get the new state.
    UiEvent<bool>& Changed() { return changed_; }

protected:
    void OnActivate() override { SetOn(!isOn_); }
    void Draw(UiPainter& painter) override;

private:
    bool isOn_ = false;
    UiEvent<bool> changed_;
};

}  // namespace nf
