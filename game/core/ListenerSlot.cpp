/*
 * Keeps and calls lists of bound methods, skipping those whose object is gone.
 */
#include "game/core/ListenerSlot.h"

#include <algorithm>

namespace ninefold {

bool Listener::Invoke() const {
    // The weak pointer must be checked first, since target_ is a raw pointer that may dangle.
    if (life_.expired() || !thunk_) return false;
    thunk_(target_);
    return true;
}

void ListenerSlot::Remove(const Listener& listener) {
    // Searches from the back. In A, B, A the match for A is index 2; base() of a reverse iterator
    // points one past its element, so next(last).base() gives index 2 again and A, B remain.
    const auto last = std::find(listeners_.rbegin(), listeners_.rend(), listener);
    if (last != listeners_.rend()) listeners_.erase(std::next(last).base());
}

int ListenerSlot::CountOf(const Listener& listener) const {
    return static_cast<int>(std::count(listeners_.begin(), listeners_.end(), listener));
}

void ListenerSlot::Invoke() const {
    if (listeners_.empty()) return;
    // Handlers may change listeners_, which would invalidate iterators into it. A listener removed
    // during the call is still called from this copy if its object lives.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot)
        listener.Invoke();
}

}  // namespace ninefold
