/*
 * Keeps one listener list per event and calls it when the event is raised. The public methods only
 * pick a list; the shared templates Add, Remove and Raise do the work. A list is missing until its
 * first listener is added, and both Remove and Raise do nothing on a missing one.
 */
#include "game/common/EventSystemSO.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/World.h"

namespace ninefold {

namespace {

template <class... News>
void Add(EventSystemSO::Listeners<News...>& listeners, const nf::ActionWith<News...>& action) {
    // Duplicates are kept: an action added twice is called twice and needs two removals.
    if (!listeners) listeners.emplace();
    listeners->push_back(action);
}

template <class... News>
void Remove(EventSystemSO::Listeners<News...>& listeners, const nf::ActionWith<News...>& action) {
    if (!listeners) return;
    const auto it = std::find(listeners->begin(), listeners->end(), action);
    // Erases the first equal action only; a list emptied this way stays present, just without
    // entries.
    if (it != listeners->end()) listeners->erase(it);
}

// The type_identity_t keeps News deduced from the list alone. Otherwise passing a SceneObject
// would deduce a plain type that conflicts with the list's SceneObject&.
template <class... News>
void Raise(const EventSystemSO::Listeners<News...>& listeners, const char* event,
           std::type_identity_t<News>... news) {
    if (!listeners) return;
    // A listener may add or remove listeners while it runs; this raise calls those present
    // when it began.
    const std::vector<nf::ActionWith<News...>> snapshot = *listeners;
    // If the first listener removes the second, the second is still called this time and is gone
    // from the next raise.
    for (const auto& listener : snapshot) {
        // A failed call does not stop the rest, and the entry stays in the list, so it warns again
        // at each raise until removed.
        if (!listener.Invoke(news...)) {
            if (nf::World* world = nf::World::Current()) {
                world->GetLog().Warning("A listener of {0} belongs to a destroyed object", event);
            }
        }
    }
}

}  // namespace

void EventSystemSO::EchoOfSoulRaisedAddListner(const nf::Action& action) {
    Add(echoOfSoulRaised, action);
}

void EventSystemSO::SafeAreaChangedAddListner(const nf::ActionWith<CirclesOfHell>& action) {
    Add(safeAreaChanged, action);
}

void EventSystemSO::EchoOfSoulRaisedRemoveListner(const nf::Action& action) {
    Remove(echoOfSoulRaised, action);
}

void EventSystemSO::SafeAreaChangedRemoveListner(const nf::ActionWith<CirclesOfHell>& action) {
    Remove(safeAreaChanged, action);
}

void EventSystemSO::LevelEndReachedAddListener(const nf::ActionWith<nf::SceneObject&>& action) {
    Add(levelEndReached, action);
}

void EventSystemSO::LevelEndReachedRemoveListener(const nf::ActionWith<nf::SceneObject&>& action) {
    Remove(levelEndReached, action);
}

void EventSystemSO::OnEchoOfSoulRaised() {
    Raise(echoOfSoulRaised, "echoOfSoulRaised");
}

void EventSystemSO::OnSafeAreaChanged(CirclesOfHell circle) {
    Raise(safeAreaChanged, "safeAreaChanged", circle);
}

void EventSystemSO::OnLevelEndReached(nf::SceneObject& player) {
    Raise(levelEndReached, "levelEndReached", player);
}

}  // namespace ninefold
