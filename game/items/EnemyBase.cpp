/*
 * Gives an enemy its record's picture and numbers at creation, moves and turns it toward a point,
 * and starts its death when the player touches it. Picture and facing both go through
 * Spriterenderer, which finds the renderer on first use; without one, movement still works but
 * nothing is drawn or flipped here.
 */
#include "game/items/EnemyBase.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/items/EnemyDethScript.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void EnemyBase::OnCreate() {
    Init(enemyData);
}

nf::SpriteRenderer* EnemyBase::Spriterenderer() {
    if (!m_SpriteRenderer) m_SpriteRenderer = GetComponent<nf::SpriteRenderer>();
    return m_SpriteRenderer.Get();
}

void EnemyBase::Init(const nf::Ref<EnemyDataSO>& data) {
    enemyData = data;
    if (enemyData) {
        if (nf::SpriteRenderer* renderer = Spriterenderer()) {
            renderer->SetSprite(enemyData->Spraite());
        }
        damage = enemyData->Damage();
        attackSpeed = enemyData->AttackSpeed();
        iD = enemyData->ID();
    } else {
        GetWorld().GetLog().Error("Enemy \"{0}\" has no enemy record: it keeps its own numbers",
                                  Owner().Name());
    }
    // Set for the whole layer, not for this enemy alone, and also when the record is missing;
    // repeating it for each enemy changes nothing.
    GetWorld().Service<nf::PhysicsWorld>().SetLayerCollision(EnemyLayer, EnemyLayer, false);
}

void EnemyBase::MoveToPoint(const nf::SceneObject& targetPoint, float speed) {
    const nf::Vec2 from = GetTransform().Position().XY();
    const nf::Vec2 to = targetPoint.GetTransform().Position().XY();
    const nf::Vec2 gap = to - from;
    const float distance = gap.Length();
    const float reach = speed * GetWorld().GetTime().DeltaTime();
    // Lands exactly on the target when it is within reach, which also avoids dividing by a zero
    // distance. Otherwise, with a gap of (3, 4), speed 2 and a 0.5 s step, reach is 1 of 5 and the
    // move is (0.6, 0.8).
    const nf::Vec2 at =
        distance <= reach || distance == 0.0f ? to : from + gap * (reach / distance);
    GetTransform().SetPosition({at.x, at.y, 0.0f});

    nf::SpriteRenderer* renderer = Spriterenderer();
    if (!renderer) return;
    // Compared with the new position: once x matches the target's, neither branch runs and the
    // last facing is kept.
    if (to.x < at.x && !renderer->FlipX()) {
        Flip();
    } else if (to.x > at.x && renderer->FlipX()) {
        Flip();
    }
}

bool EnemyBase::Flip() {
    nf::SpriteRenderer* renderer = Spriterenderer();
    if (!renderer) return false;
    renderer->SetFlipX(!renderer->FlipX());
    return renderer->FlipX();
}

void EnemyBase::OnCollisionStart(const nf::Collision& collision) {
    if (!collision.other || collision.other->Tag() != "Player") return;
    // Guards the sound only; the death script is called at every contact with the player.
    if (!oneTime) {
        SoundManager::Instance().SetOrganic();
        oneTime = true;
    }
    if (auto death = GetComponent<EnemyDethScript>()) death->RemoveItem();
}

}  // namespace ninefold
