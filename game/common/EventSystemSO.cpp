#include "game/common/EventSystemSO.h"

#include <algorithm>

#include "engine/core/World.h"

namespace ninefold {

namespace {
void Add(EventSystemSO::Listeners& listeners, const nf::Action& action) {
    if (!listeners) listeners.emplace();
    listeners->push_back(action);
}

void Remove(EventSystemSO::Listeners& listeners, const nf::Action& action) {
    if (!listeners) return;
    const auto it = std::find(listeners->begin(), listeners->end(), action);
    if (it != listeners->end()) listeners->erase(it);
}
}  // namespace

void EventSystemSO::EchoOfSoulRaisedAddListner(const nf::Action& action) {
    Add(echoOfSoulRaised, action);
}

void EventSystemSO::SafeAreaChangedAddListner(const nf::Action& action) {
    Add(safeAreaChanged, action);
}

void EventSystemSO::EchoOfSoulRaisedRemoveListner(const nf::Action& action) {
    Remove(echoOfSoulRaised, action);
}

void EventSystemSO::SafeAreaChangedRemoveListner(const nf::Action& action) {
    Remove(safeAreaChanged, action);
}

void EventSystemSO::OnEchoOfSoulRaised() {
    Raise(echoOfSoulRaised, "echoOfSoulRaised");
}

void EventSystemSO::OnSafeAreaChanged() {
    Raise(safeAreaChanged, "safeAreaChanged");
}

void EventSystemSO::Raise(const Listeners& listeners, const char* event) {
    if (!listeners) return;
    // A listener may add or remove listeners while it runs; this raise calls those present
    // when it began.
    const std::vector<nf::Action> snapshot = *listeners;
    for (const auto& listener : snapshot) {
        if (!listener.Invoke()) {
            if (nf::World* world = nf::World::Current()) {
                world->GetLog().Warning("A listener of {0} belongs to a destroyed object", event);
            }
        }
    }
}

}  // namespace ninefold
