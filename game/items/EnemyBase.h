#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/EnemyDataSO.h"

namespace ninefold {

/// What every enemy shares: its record's picture and numbers, moving and facing toward a point,
/// and dying at the character's touch. Its object carries the tag "Enemy", sits on physics
/// layer 10, and has a solid collider, a reach trigger, a sprite renderer and an
/// `EnemyDethScript`.
class EnemyBase : public nf::Behaviour {
    NF_OBJECT(EnemyBase, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<EnemyBase>& type) {
        type.Field("enemyData", &EnemyBase::enemyData)
            .Field("iD", &EnemyBase::iD)
            .Field("damage", &EnemyBase::damage)
            .Field("attackSpeed", &EnemyBase::attackSpeed)
            .Field("nextAttack", &EnemyBase::nextAttack)
            .Field("m_SpriteRenderer", &EnemyBase::m_SpriteRenderer)
            .Field("oneTime", &EnemyBase::oneTime);
    }

    /// The physics layer enemies live on; its objects pass through one another.
    static constexpr int EnemyLayer = 10;

    nf::Ref<EnemyDataSO> enemyData;                ///< the authored record
    std::string iD;                                ///< copied from the record
    float damage = 0.0f;                           ///< copied from the record
    float attackSpeed = 0.0f;                      ///< copied from the record: seconds per shot
    float nextAttack = 0.0f;                       ///< game time from which the next shot may go
    nf::Ref<nf::SpriteRenderer> m_SpriteRenderer;  ///< its own, looked up on first use
    bool oneTime = false;                          ///< the contact sound has been played

    /// Identifier of the enemy kind.
    const std::string& ID() const { return iD; }
    void SetID(std::string value) { iD = std::move(value); }
    /// Damage value.
    float Damage() const { return damage; }
    void SetDamage(float value) { damage = value; }
    /// Seconds between two shots.
    float AttackSpeed() const { return attackSpeed; }
    void SetAttackSpeed(float value) { attackSpeed = value; }
    /// Game time from which the next shot may be fired.
    float NextAttack() const { return nextAttack; }
    void SetNextAttack(float value) { nextAttack = value; }
    /// Its own sprite renderer.
    nf::SpriteRenderer* Spriterenderer();

    /// Takes the record's picture and numbers, and makes enemies pass through one another.
    void Init(const nf::Ref<EnemyDataSO>& data);
    /// Moves straight toward the target by at most `speed` × the step's duration without passing
    /// it, then faces it.
    void MoveToPoint(const nf::SceneObject& targetPoint, float speed);
    /// Mirrors the picture the other way; returns whether it is now mirrored (facing left).
    bool Flip();

protected:
    void OnCreate() override;
    void OnCollisionStart(const nf::Collision& collision) override;
};

}  // namespace ninefold
