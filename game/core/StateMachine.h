#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/common/Singleton.h"
#include "game/core/BaseState.h"
#include "game/core/UIRoot.h"

namespace ninefold {

/// The screen-level state machine: the menu, a run or a stay in the safe area, the pause screen
/// and the questionnaire. It enters the menu when first activated and updates the current state
/// every frame.
class StateMachine : public Singleton<StateMachine> {
    NF_OBJECT(StateMachine, Singleton<StateMachine>)

public:
    static void Reflect(nf::TypeBuilder<StateMachine>& type) {
        type.Field("ui", &StateMachine::ui);
    }

    /// The set of views the states show.
    nf::Ref<UIRoot> ui;

    /// The set of views.
    nf::Ref<UIRoot> UI() const { return ui; }
    /// The current state, or null.
    BaseState* CurrentState() const { return currentState.get(); }

    /// Destroys the current state, makes `newState` current and prepares it. A `PrepareState`
    /// may change the state again: the state being prepared is then destroyed inside its own
    /// `PrepareState`, whose rest still runs once the inner change returns. Replaced states are
    /// kept alive until the outermost change returns, so no state is freed while its own code
    /// is running.
    void ChangeState(std::unique_ptr<BaseState> newState);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    std::unique_ptr<BaseState> currentState;
    std::vector<std::unique_ptr<BaseState>> replaced_;  // freed when the outermost change returns
    int changeDepth_ = 0;
};

}  // namespace ninefold
