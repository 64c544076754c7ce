#pragma once

#include <optional>
#include <vector>

#include "engine/core/Action.h"
#include "engine/reflect/DataAsset.h"
#include "game/common/GameTypes.h"

namespace ninefold {

/// The game's event channel: a soul pick-up was collected, or the current circle changed. Each
/// event carries its news, so a listener never asks back up for what changed. One authored
/// asset, shared by everyone who listens or raises.
class EventSystemSO : public nf::DataAsset {
    NF_OBJECT(EventSystemSO, nf::DataAsset)

public:
    template <class... News>
    using Listeners = std::optional<std::vector<nf::ActionWith<News...>>>;

    /// Called when a soul pick-up is collected; missing until the first listener arrives.
    Listeners<> echoOfSoulRaised;
    /// Called with the new circle when the current circle changes; missing until the first
    /// listener arrives.
    Listeners<CirclesOfHell> safeAreaChanged;

    void EchoOfSoulRaisedAddListner(const nf::Action& action);
    void SafeAreaChangedAddListner(const nf::ActionWith<CirclesOfHell>& action);
    void EchoOfSoulRaisedRemoveListner(const nf::Action& action);
    void SafeAreaChangedRemoveListner(const nf::ActionWith<CirclesOfHell>& action);
    void OnEchoOfSoulRaised();
    /// Tells every listener that `circle` is now the current circle.
    void OnSafeAreaChanged(CirclesOfHell circle);
};

}  // namespace ninefold
