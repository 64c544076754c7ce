#pragma once

#include "engine/core/Ref.h"
#include "game/core/ListenerSlot.h"

namespace ninefold {

class StateMachine;
class UIRoot;

/// One state of the screen state machine. Made anew for every change and never reused; the
/// machine owns it from the change on.
class BaseState : public SlotTarget {
public:
    ~BaseState() override = default;

    /// Entered: show the state's view and combine its handlers into the view's slots.
    virtual void PrepareState() {}
    /// Every frame while the state is current.
    virtual void UpdateState() {}
    /// Left: hide the view and remove what `PrepareState` combined.
    virtual void DestroyState() {}

    /// The machine that made this state current; set by `ChangeState` before `PrepareState`.
    nf::Ref<StateMachine> owner;

protected:
    /// The owner's set of views, or empty when the owner or its views are missing.
    nf::Ref<UIRoot> Ui() const;
};

}  // namespace ninefold
