#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/items/EnemyBase.h"

namespace ninefold {

/// An enemy with a muzzle: it turns toward the character within its reach and fires a shot at
/// once, then one every `AttackSpeed` seconds while the character stays.
class ShooterEnemy : public EnemyBase {
    NF_OBJECT(ShooterEnemy, EnemyBase)

public:
    static void Reflect(nf::TypeBuilder<ShooterEnemy>& type) {
        type.Field("shotObject", &ShooterEnemy::shotObject);
    }

    nf::Ref<nf::SceneObject> shotObject;  ///< template of a shot: a physics body with a `Shot`

protected:
    void OnTriggerEnter(nf::SceneObject& other) override;
    void OnTriggerStay(nf::SceneObject& other) override;

private:
    void Shoot(nf::SceneObject& other);
};

}  // namespace ninefold
