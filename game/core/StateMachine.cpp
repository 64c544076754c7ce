#include "game/core/StateMachine.h"

#include "game/core/MenuState.h"

namespace ninefold {

void StateMachine::ChangeState(std::unique_ptr<BaseState> newState) {
    ++changeDepth_;
    if (currentState) currentState->DestroyState();
    if (currentState) replaced_.push_back(std::move(currentState));
    currentState = std::move(newState);
    if (BaseState* prepared = currentState.get()) {
        prepared->owner = nf::Ref<StateMachine>(this);
        prepared->PrepareState();
    }
    if (--changeDepth_ == 0) {
        // Freed in the order they were replaced: clear() leaves the order to the standard
        // library, and the web build's frees the last one first.
        for (auto& replaced : replaced_)
            replaced.reset();
        replaced_.clear();
    }
}

void StateMachine::OnStart() {
    if (!ui) {
        GetWorld().GetLog().Error("StateMachine on \"{0}\" has no UIRoot: no screen can be shown",
                                  Owner().Name());
    }
    ChangeState(std::make_unique<MenuState>());
}

void StateMachine::OnFrame() {
    if (currentState) currentState->UpdateState();
}

}  // namespace ninefold
