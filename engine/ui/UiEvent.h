#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Action.h"

namespace nf {

/// The listeners of one interface event (a click, a changed value): functions, which get the
/// event's arguments, and bound calls, which do not. Listeners live in code only: a template
/// copy of an element starts without them.
template <class... Args>
class UiEvent {
public:
    /// A listener function.
    using Handler = std::function<void(Args...)>;

    /// Adds a function; returns the id that removes it again.
    int Add(Handler handler) {
        listeners_.push_back({nextId_, std::move(handler), {}});
        return nextId_++;
    }
    /// Adds a bound call; one whose target was destroyed is skipped.
    void Add(const Action& action) { listeners_.push_back({0, {}, action}); }
    /// Removes the function added under `id`; an unknown id is ignored.
    void Remove(int id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id && id != 0; });
    }
    /// Removes every copy of a bound call.
    void Remove(const Action& action) {
        std::erase_if(listeners_,
                      [&](const Listener& l) { return !l.handler && l.action == action; });
    }
    /// Number of listeners.
    int Count() const { return static_cast<int>(listeners_.size()); }

    /// Calls every listener in the order they were added. A listener may add or remove
    /// listeners; the call in progress goes to the list as it was when it began.
    void Invoke(Args... args) const {
        const std::vector<Listener> listeners = listeners_;
        for (const Listener& listener : listeners) {
            if (listener.handler) {
                listener.handler(args...);
            } else {
                listener.action.Invoke();
            }
        }
    }

private:
    struct Listener {
        int id;
        Handler handler;
        Action action;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace nf
