#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/DataAsset.h"
#include "engine/render/Sprite.h"
#include "game/common/GameTypes.h"

namespace ninefold {

/// A shell's numbers: which skill form it gives, for how long and how fast, and the picture the
/// character wears meanwhile. The upgrade statue of the same kind overwrites the numbers in
/// memory; the authored values hold only until then.
class SkinsSO : public nf::DataAsset {
    NF_OBJECT(SkinsSO, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<SkinsSO>& type);

    nf::Ref<nf::Sprite> m_Spraite;  ///< the shell's picture, worn by the character in the form
    int m_HpBonus = 0;              ///< health bonus (sturdy boy)
    float m_FlySpeed = 0;           ///< flying speed of the form, units per second
    float m_SkillTime = 0;          ///< duration of the form, seconds (magnet, kamikaze)
    SkinType skinType = SkinType::player;  ///< which skill the shell gives

    const nf::Ref<nf::Sprite>& Mainspraite() const { return m_Spraite; }
    int HpBonus() const { return m_HpBonus; }
    void HpBonus(int value) { m_HpBonus = value; }
    float FlySpeed() const { return m_FlySpeed; }
    void FlySpeed(float value) { m_FlySpeed = value; }
    float SkillTime() const { return m_SkillTime; }
    void SkillTime(float value) { m_SkillTime = value; }
};

}  // namespace ninefold
