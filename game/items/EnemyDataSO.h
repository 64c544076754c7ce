#pragma once

#include <string>

#include "engine/reflect/DataAsset.h"
#include "engine/render/Sprite.h"

namespace ninefold {

/// An enemy kind's picture and numbers (assets/data/Enemy*.json); a shot has a record of its own.
class EnemyDataSO : public nf::DataAsset {
    NF_OBJECT(EnemyDataSO, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<EnemyDataSO>& type) {
        type.Field("m_Spraite", &EnemyDataSO::m_Spraite)
            .Field("m_ID", &EnemyDataSO::m_ID)
            .Field("m_Damage", &EnemyDataSO::m_Damage)
            .Field("m_AttackSpeed", &EnemyDataSO::m_AttackSpeed);
    }

    nf::Ref<nf::Sprite> m_Spraite;  ///< the enemy's picture
    std::string m_ID;               ///< identifier of the enemy kind
    float m_Damage = 0.0f;          ///< damage value
    float m_AttackSpeed = 0.0f;     ///< seconds between two shots

    /// The enemy's picture.
    const nf::Ref<nf::Sprite>& Spraite() const { return m_Spraite; }
    /// Identifier of the enemy kind.
    const std::string& ID() const { return m_ID; }
    /// Damage value.
    float Damage() const { return m_Damage; }
    /// Seconds between two shots.
    float AttackSpeed() const { return m_AttackSpeed; }
};

}  // namespace ninefold
