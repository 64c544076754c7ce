#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace ninefold {

/// Watches whether its object has gone past a side of the screen: each physics step it takes
/// the object's place in the main camera's viewport (x from 0 to 1 across the screen) and, past
/// `padding` beyond either side, marks it off screen with x replaced by the opposite limit.
class TransformOfScreen : public nf::Behaviour {
    NF_OBJECT(TransformOfScreen, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<TransformOfScreen>& type) {
        type.Field("padding", &TransformOfScreen::padding);
    }

    float padding = 0.1f;      ///< how far past a side, in screen widths, the object may go
    bool isOffscreen = false;  ///< set in the last physics step when the object was past a limit
    nf::Vec3 viewportPos;  ///< the object in viewport terms, x at the opposite limit if off screen
    float left = 0;        ///< 0 - padding
    float right = 0;       ///< 1 + padding

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
};

}  // namespace ninefold
