#pragma once

#include <optional>
#include <vector>

#include "engine/core/Action.h"
#include "engine/reflect/DataAsset.h"

namespace ninefold {

/// The game's event channel: a soul pick-up was collected, or the current circle changed.
/// One authored asset, shared by everyone who listens or raises.
class EventSystemSO : public nf::DataAsset {
    NF_OBJECT(EventSystemSO, nf::DataAsset)

public:
    using Listeners = std::optional<std::vector<nf::Action>>;

    /// Called when a soul pick-up is collected; missing until the first listener arrives.
    Listeners echoOfSoulRaised;
    /// Called when the current circle changes; missing until the first listener arrives.
    Listeners safeAreaChanged;

    void EchoOfSoulRaisedAddListner(const nf::Action& action);
    void SafeAreaChangedAddListner(const nf::Action& action);
    void EchoOfSoulRaisedRemoveListner(const nf::Action& action);
    void SafeAreaChangedRemoveListner(const nf::Action& action);
    void OnEchoOfSoulRaised();
    void OnSafeAreaChanged();

private:
    void Raise(const Listeners& listeners, const char* event);
};

}  // namespace ninefold
