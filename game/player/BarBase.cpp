/*
 * Finds a bar's slider and the shared player data on first use and caches them; a missing slider
 * is searched for again on the next call.
 */
#include "game/player/BarBase.h"

#include "engine/core/World.h"

namespace ninefold {

nf::Slider* BarBase::Slider() {
    if (!m_Slider) m_Slider = GetComponent<nf::Slider>();
    return m_Slider.Get();
}

PlayerDataSO& BarBase::PlayerData() {
    if (!m_PlayerData) m_PlayerData = PlayerDataSO::Shared(GetWorld());
    return *m_PlayerData;
}

}  // namespace ninefold
