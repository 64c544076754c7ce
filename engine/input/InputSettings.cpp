/*
 * Ties the input tuning values to the names they are stored under and checks their ranges after
 * loading, so that Input can use them without testing them again.
 */
#include "engine/input/InputSettings.h"

#include "engine/platform/Log.h"

namespace nf {

void InputSettings::Reflect(TypeBuilder<InputSettings>& type) {
    type.Field("rampSeconds", &InputSettings::rampSeconds)
        .Field("stickDeadZone", &InputSettings::stickDeadZone)
        .Field("useTilt", &InputSettings::useTilt)
        .Field("tiltCentre", &InputSettings::tiltCentre)
        .Field("tiltSensitivity", &InputSettings::tiltSensitivity)
        .Field("tiltDeadZone", &InputSettings::tiltDeadZone);
}

bool InputSettings::OnLoaded(Log& log) {
    const char* wrong = nullptr;
    // Each test is written as a negated "in range", so a NaN fails too.
    if (!(rampSeconds >= 0 && rampSeconds <= 1)) wrong = "rampSeconds must lie in 0..1";
    // 1 itself is refused because Input divides by one minus the dead zone.
    if (!(stickDeadZone >= 0 && stickDeadZone < 1)) wrong = "stickDeadZone must lie in 0..1";
    if (!(tiltSensitivity > 0)) wrong = "tiltSensitivity must be above 0";
    if (!(tiltDeadZone >= 0 && tiltDeadZone < 1)) wrong = "tiltDeadZone must lie in 0..1";
    if (wrong) log.Error("{0}: {1}", ResourceName(), wrong);
    return wrong == nullptr;
}

}  // namespace nf
