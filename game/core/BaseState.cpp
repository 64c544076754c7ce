/*
 * Reaches the views through the owning machine, so they are available only once `owner` is set.
 */
#include "game/core/BaseState.h"

#include "game/core/StateMachine.h"
#include "game/core/UIRoot.h"

namespace ninefold {

nf::Ref<UIRoot> BaseState::Ui() const {
    StateMachine* machine = owner.Get();
    return machine ? machine->UI() : nf::Ref<UIRoot>();
}

}  // namespace ninefold
