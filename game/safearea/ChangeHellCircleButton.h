#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/common/GameTypes.h"

namespace ninefold {

/// One button of the circle-selection panel: it makes its circle the current one, even when it
/// already is (the safe area and the statues are refreshed again).
class ChangeHellCircleButton : public nf::Behaviour {
    NF_OBJECT(ChangeHellCircleButton, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<ChangeHellCircleButton>& type) {
        type.Field("circlesOfHell", &ChangeHellCircleButton::circlesOfHell);
    }

    CirclesOfHell circlesOfHell = CirclesOfHell::First;  ///< the circle this button picks

    /// Makes the button's circle the current one.
    void OnClick();

protected:
    void OnStart() override;
};

}  // namespace ninefold
