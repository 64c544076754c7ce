#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace nf {

/// A bound call: a target object and one of its parameterless methods. Two actions are equal
/// when they bind the same method of the same object, so a listener can be removed again.
class Action {
public:
    Action() = default;
    /// Binds `Method` (a `void ()` member of `C`) of `target`.
    template <auto Method, class C>
    static Action Of(C& target) {
        Action action;
        action.target_ = Ref<Object>(static_cast<Object*>(&target));
        action.thunk_ = [](Object& object) { (static_cast<C&>(object).*Method)(); };
        return action;
    }
    /// Calls the method; false (and nothing called) when the target was destroyed.
    bool Invoke() const {
        Object* target = target_.Get();
        if (!target || !thunk_) return false;
        thunk_(*target);
        return true;
    }
    /// True while the target exists.
    bool IsBound() const { return static_cast<bool>(target_) && thunk_; }

    friend bool operator==(const Action& a, const Action& b) {
        return a.thunk_ == b.thunk_ && a.target_ == b.target_;
    }

private:
    Ref<Object> target_;
    void (*thunk_)(Object&) = nullptr;
};

}  // namespace nf
