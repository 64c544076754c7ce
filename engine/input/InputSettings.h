#pragma once

#include "engine/reflect/DataAsset.h"

namespace nf {

/// How the input sources feel, authored in assets/data/InputSettings.json; the tilt values are
/// the ones players of the genre want to adjust.
class InputSettings final : public DataAsset {
    NF_OBJECT(InputSettings, DataAsset)

public:
    static void Reflect(TypeBuilder<InputSettings>& type);
    /// Rejects values outside their ranges, naming the field.
    bool OnLoaded(Log& log) override;

    float rampSeconds = 0.06f;     ///< seconds a key or a held touch takes to reach full deflection
    float stickDeadZone = 0.2f;    ///< stick deflection (0..1) that still reads as centred
    bool useTilt = true;           ///< the accelerometer steers when the device has one
    float tiltCentre = 0;          ///< sideways acceleration (m/s²) that reads as level
    float tiltSensitivity = 2.5f;  ///< axis per g of sideways tilt: 2.5 is full at about 24°
    float tiltDeadZone = 0.08f;    ///< axis value (0..1) that a tilt must pass to count
};

}  // namespace nf
