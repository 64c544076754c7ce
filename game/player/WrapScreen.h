#pragma once

#include "game/player/TransformOfScreen.h"

namespace ninefold {

/// The sideways wrap-around: an object that goes `padding` past one side of the screen comes
/// back the same distance past the other, at the same height and depth, within the same physics
/// step and with its velocity untouched.
class WrapScreen : public TransformOfScreen {
    NF_OBJECT(WrapScreen, TransformOfScreen)

protected:
    void OnPhysicsStep() override;
};

}  // namespace ninefold
