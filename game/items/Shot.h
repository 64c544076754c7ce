#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/items/EnemyDataSO.h"

namespace ninefold {

/// A shooter's projectile: it flies straight at where the character was when it was made, hurts
/// the character it touches and is gone after `shotLifeTime` seconds at most.
class Shot : public nf::Behaviour {
    NF_OBJECT(Shot, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<Shot>& type) {
        type.Field("enemyData", &Shot::enemyData)
            .Field("damage", &Shot::damage)
            .Field("shotLifeTime", &Shot::shotLifeTime)
            .Field("moveSpeed", &Shot::moveSpeed);
    }

    nf::Ref<EnemyDataSO> enemyData;  ///< source of the shot's damage
    float damage = 0.0f;             ///< damage dealt to the character
    float shotLifeTime = 2.0f;       ///< seconds until the shot is destroyed
    float moveSpeed = 3.0f;          ///< flight speed, world units per second

protected:
    void OnStart() override;
    void OnTriggerEnter(nf::SceneObject& other) override;
};

}  // namespace ninefold
