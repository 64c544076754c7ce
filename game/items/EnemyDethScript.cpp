/*
 * Gives an enemy its look for the current circle and stages its death: the enemy turns invisible
 * and inert at once, while its object lives on until the base class's delayed destruction.
 */
#include "game/items/EnemyDethScript.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/QuestCounts.h"
#include "game/items/EnemyBase.h"

namespace ninefold {

void EnemyDethScript::ApplyCircleStyle() {
    ShowCircleSprite(useFirstStyle ? spritesOfFirstEnemy : spritesOfSecondEnemy);
}

void EnemyDethScript::RemoveItem() {
    if (nf::SpriteRenderer* renderer = ItemSpriteRenderer()) {
        nf::Color color = renderer->GetColor();
        color.a = 0.0f;
        renderer->SetColor(color);
    }
    // An invisible enemy must not go on hurting, chasing or shooting while its burst plays.
    for (const auto& collider : Owner().GetComponents<nf::Collider>())
        collider->SetEnabled(false);
    for (const auto& enemy : Owner().GetComponents<EnemyBase>())
        enemy->SetEnabled(false);
    BaseLevelItem::RemoveItem();
    // The object outlives this call by 0.8 seconds, so another call can still arrive; the flag set
    // below keeps that one from counting for the quests again.
    if (!oneTime) {
        CountQuestSabatage();
    }
    oneTime = true;
}

}  // namespace ninefold
