#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/player/PlayerDataSO.h"

namespace ninefold {

/// Base of the heads-up bars: they read the shared player data every frame; nothing pushes
/// values to them.
class BarBase : public nf::Behaviour {
    NF_OBJECT(BarBase, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<BarBase>& type) {
        type.Field("m_Slider", &BarBase::m_Slider).Field("m_PlayerData", &BarBase::m_PlayerData);
    }

    nf::Ref<nf::Slider> m_Slider;        ///< the slider on the same object, found on first use
    nf::Ref<PlayerDataSO> m_PlayerData;  ///< "PlayerDataSO", loaded on first use

    /// The slider on the bar's own object; null when it has none.
    nf::Slider* Slider();
    /// The shared player data (a stand-in when its file cannot be read).
    PlayerDataSO& PlayerData();
};

}  // namespace ninefold
