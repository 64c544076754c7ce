#pragma once

#include "game/items/EnemyBase.h"

namespace ninefold {

/// A winged enemy that chases the character while the character is within its reach.
class FlyingEnemy : public EnemyBase {
    NF_OBJECT(FlyingEnemy, EnemyBase)

public:
    static void Reflect(nf::TypeBuilder<FlyingEnemy>& type) {
        type.Field("speed", &FlyingEnemy::speed);
    }

    float speed = 2.0f;  ///< chasing speed, world units per second

protected:
    void OnTriggerEnter(nf::SceneObject& other) override;
    void OnTriggerStay(nf::SceneObject& other) override;

private:
    void Chase(nf::SceneObject& other);
};

}  // namespace ninefold
