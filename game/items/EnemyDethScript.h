#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "game/level/BaseLevelItem.h"

namespace ninefold {

/// The level-item side of an enemy: whether it is present, its look per circle, and its death.
class EnemyDethScript : public BaseLevelItem {
    NF_OBJECT(EnemyDethScript, BaseLevelItem)

public:
    static void Reflect(nf::TypeBuilder<EnemyDethScript>& type) {
        type.Field("useFirstStyle", &EnemyDethScript::useFirstStyle)
            .Field("spritesOfFirstEnemy", &EnemyDethScript::spritesOfFirstEnemy)
            .Field("spritesOfSecondEnemy", &EnemyDethScript::spritesOfSecondEnemy)
            .Field("oneTime", &EnemyDethScript::oneTime);
    }

    bool useFirstStyle = true;                              ///< which sprite set is used
    std::vector<nf::Ref<nf::Sprite>> spritesOfFirstEnemy;   ///< looks of the first kind per circle
    std::vector<nf::Ref<nf::Sprite>> spritesOfSecondEnemy;  ///< looks of the second kind per circle
    bool oneTime = false;  ///< the death has been counted for the quests

    /// Shows the current circle's picture from the chosen set.
    void ApplyCircleStyle() override;
    /// The enemy vanishes at once and stops touching, chasing and shooting; its effect plays and
    /// the object is destroyed 0.8 seconds later.
    void RemoveItem() override;
};

}  // namespace ninefold
