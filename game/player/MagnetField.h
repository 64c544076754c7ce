#pragma once

#include "engine/core/Behaviour.h"

namespace ninefold {

/// The magnet form's pull: while its object is shown, soul pick-ups within `radius` drift toward
/// it at `pullSpeed`, so the character collects them without touching each one.
class MagnetField : public nf::Behaviour {
    NF_OBJECT(MagnetField, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<MagnetField>& type) {
        type.Field("radius", &MagnetField::radius).Field("pullSpeed", &MagnetField::pullSpeed);
    }

    float radius = 3;     ///< world units around the object from which souls are pulled
    float pullSpeed = 6;  ///< world units per second a pulled soul moves

protected:
    void OnFrame() override;
};

}  // namespace ninefold
