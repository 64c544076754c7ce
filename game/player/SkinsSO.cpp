/*
 * Registers a shell's numbers, picture and skill kind with reflection, each under its member's
 * exact name, unusual spellings included.
 */
#include "game/player/SkinsSO.h"

namespace ninefold {

void SkinsSO::Reflect(nf::TypeBuilder<SkinsSO>& type) {
    type.Field("m_Spraite", &SkinsSO::m_Spraite)
        .Field("m_HpBonus", &SkinsSO::m_HpBonus)
        .Field("m_FlySpeed", &SkinsSO::m_FlySpeed)
        .Field("m_SkillTime", &SkinsSO::m_SkillTime)
        .Field("skinType", &SkinsSO::skinType);
}

}  // namespace ninefold
