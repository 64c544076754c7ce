#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/GameTypes.h"
#include "game/level/LevelControllerSingleton.h"

namespace ninefold {

/// Base of every object placed in a layer. When its layer copy is made it decides once, by the
/// chance of its kind, whether it is present.
class BaseLevelItem : public nf::Behaviour {
    NF_OBJECT(BaseLevelItem, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<BaseLevelItem>& type) {
        type.Field("itemType", &BaseLevelItem::itemType)
            .Field("particleAnimation", &BaseLevelItem::particleAnimation)
            .Field("spawnAccordingToChance", &BaseLevelItem::spawnAccordingToChance)
            .Field("spriteRenderer", &BaseLevelItem::spriteRenderer)
            .Field("levelControllerSingleton", &BaseLevelItem::levelControllerSingleton);
    }

    ItemType itemType = ItemType::Platform;      ///< selects the chance used at creation
    nf::Ref<nf::SceneObject> particleAnimation;  ///< effect shown by the default removal
    bool spawnAccordingToChance = true;          ///< false: always present
    nf::Ref<nf::SpriteRenderer> spriteRenderer;  ///< the picture restyled per circle
    nf::Ref<LevelControllerSingleton> levelControllerSingleton;  ///< found at creation if unset

    /// Gives the item the look of the current circle.
    virtual void ApplyCircleStyle() = 0;
    /// Shows the effect and destroys the item 0.8 seconds of game time later.
    virtual void RemoveItem();

protected:
    void OnCreate() override;
    /// The item's picture: the authored renderer, else the one on its own object (kept).
    nf::SpriteRenderer* ItemSpriteRenderer();
    /// Shows `looks[c]` for the current circle c on the item's picture; nothing when c is not
    /// below the array's length or the entry is empty.
    void ShowCircleSprite(const std::vector<nf::Ref<nf::Sprite>>& looks);
    /// The current circle, as an index into per-circle arrays.
    int CurrentCircleIndex();
};

}  // namespace ninefold
