#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace nf {

/// A bound call: a target object and one of its methods taking `Args`. Two actions are equal
/// when they bind the same method of the same object, so a listener can be removed again. An
/// event that carries news (the circle it changed to, the amount it paid) hands it to each
/// listener as the arguments.
template <class... Args>
class ActionWith {
public:
    ActionWith() = default;
    /// Binds `Method` (a `void (Args...)` member of `C`) of `target`.
    template <auto Method, class C>
    static ActionWith Of(C& target) {
        ActionWith action;
        action.target_ = Ref<Object>(static_cast<Object*>(&target));
        action.thunk_ = [](Object& object, Args... args) {
            (static_cast<C&>(object).*Method)(args...);
        };
        return action;
    }
    /// Calls the method; false (and nothing called) when the target was destroyed.
    bool Invoke(Args... args) const {
        Object* target = target_.Get();
        if (!target || !thunk_) return false;
        thunk_(*target, args...);
        return true;
    }
    /// True while the target exists.
    bool IsBound() const { return static_cast<bool>(target_) && thunk_; }

    friend bool operator==(const ActionWith& a, const ActionWith& b) {
        return a.thunk_ == b.thunk_ && a.target_ == b.target_;
    }

private:
    Ref<Object> target_;
    void (*thunk_)(Object&, Args...) = nullptr;
};

/// A bound call of a parameterless method.
using Action = ActionWith<>;

}  // namespace nf
