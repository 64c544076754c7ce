#pragma once

#include "engine/reflect/DataAsset.h"
#include "game/common/GameTypes.h"

namespace ninefold {

/// What an obstacle is and how much it hurts (assets/data/Obstacle*.json).
class ObstacleParametersSO : public nf::DataAsset {
    NF_OBJECT(ObstacleParametersSO, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<ObstacleParametersSO>& type) {
        type.Field("obstacleType", &ObstacleParametersSO::obstacleType)
            .Field("damage", &ObstacleParametersSO::damage);
    }

    ninefold::ObstacleType obstacleType = ninefold::ObstacleType::Static;  ///< stays or leaves
    float damage = 0.0f;  ///< handed to the character's TakeDamage

    /// Whether the obstacle stays in its layer or leaves it once active.
    ninefold::ObstacleType ObstacleType() const { return obstacleType; }
    /// Damage dealt on contact.
    float Damage() const { return damage; }
};

}  // namespace ninefold
