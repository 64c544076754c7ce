#pragma once

#include <optional>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/DataAsset.h"
#include "game/common/GameTypes.h"

namespace ninefold {

/// The game's event channel: a soul pick-up was collected, the current circle changed, or the
/// character reached a level's end. Each event carries its news, so a listener never asks back
/// up for what changed. One authored asset, shared by everyone who listens or raises.
class EventSystemSO : public nf::DataAsset {
    NF_OBJECT(EventSystemSO, nf::DataAsset)

public:
    /// The name of the shared asset.
    static constexpr const char* kAssetName = "EventSystemSO";

    template <class... News>
    using Listeners = std::optional<std::vector<nf::ActionWith<News...>>>;

    /// Called when a soul pick-up is collected; missing until the first listener arrives.
    Listeners<> echoOfSoulRaised;
    /// Called with the new circle when the current circle changes; missing until the first
    /// listener arrives.
    Listeners<CirclesOfHell> safeAreaChanged;
    /// Called with the character when it touches the trigger above a level's last layer; missing
    /// until the first listener arrives.
    Listeners<nf::SceneObject&> levelEndReached;

    void EchoOfSoulRaisedAddListner(const nf::Action& action);
    void SafeAreaChangedAddListner(const nf::ActionWith<CirclesOfHell>& action);
    void EchoOfSoulRaisedRemoveListner(const nf::Action& action);
    void SafeAreaChangedRemoveListner(const nf::ActionWith<CirclesOfHell>& action);
    void LevelEndReachedAddListener(const nf::ActionWith<nf::SceneObject&>& action);
    void LevelEndReachedRemoveListener(const nf::ActionWith<nf::SceneObject&>& action);
    void OnEchoOfSoulRaised();
    /// Tells every listener that `circle` is now the current circle.
    void OnSafeAreaChanged(CirclesOfHell circle);
    /// Tells every listener that `player` reached the end of the level it climbs.
    void OnLevelEndReached(nf::SceneObject& player);
};

}  // namespace ninefold
