#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace ninefold {

class PlayerController;

/// The lift at a tunnel's end, added to the character by the level-end trigger: the character
/// rises for five seconds under a blackout, is put into the safe area with the tunnel's reward,
/// and the screen clears again.
class ElevatePlayer : public nf::Behaviour {
    NF_OBJECT(ElevatePlayer, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<ElevatePlayer>&) {}

    /// Seconds of game time the character rises.
    static constexpr float kLiftSeconds = 5.0f;
    /// Seconds of game time between the move to the safe area and the fade back.
    static constexpr float kSettleSeconds = 0.5f;

    /// Starts the lift (again, when one is running).
    void ElevatePlayerToSafeArea(const nf::Ref<PlayerController>& playerController);

protected:
    /// Puts the character into the safe area with the tunnel's reward.
    virtual void MoveToSafeArea();

private:
    nf::Routine ElevatePlayerRoutine(float time);

    nf::RoutineHandle elevatePlayerRoutine;
    nf::Ref<PlayerController> playerController_;
};

}  // namespace ninefold
