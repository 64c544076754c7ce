/*
 * Settles at creation whether an item is present, picks its look for the current circle and
 * carries out the default removal. The level controller and the renderer are looked up when first
 * needed and then kept.
 */
#include "game/level/BaseLevelItem.h"

#include "engine/core/World.h"
#include "game/level/LevelControllerSingleton.h"

namespace ninefold {

void BaseLevelItem::OnCreate() {
    if (!levelControllerSingleton) {
        levelControllerSingleton =
            nf::Ref<LevelControllerSingleton>(&LevelControllerSingleton::Instance());
    }
    if (spawnAccordingToChance) {
        // An item that is not to appear is only switched off here, not destroyed.
        Owner().SetActive(levelControllerSingleton->ShowLevelItemObject(itemType));
    }
}

nf::SpriteRenderer* BaseLevelItem::ItemSpriteRenderer() {
    if (!spriteRenderer) spriteRenderer = GetComponent<nf::SpriteRenderer>();
    return spriteRenderer.Get();
}

void BaseLevelItem::ShowCircleSprite(const std::vector<nf::Ref<nf::Sprite>>& looks) {
    const int c = CurrentCircleIndex();
    if (c < 0 || c >= static_cast<int>(looks.size()) || !looks[c]) return;
    if (nf::SpriteRenderer* renderer = ItemSpriteRenderer()) renderer->SetSprite(looks[c]);
}

int BaseLevelItem::CurrentCircleIndex() {
    if (!levelControllerSingleton) {
        // Fetched here as well, so the index does not depend on OnCreate having run first.
        levelControllerSingleton =
            nf::Ref<LevelControllerSingleton>(&LevelControllerSingleton::Instance());
    }
    return static_cast<int>(levelControllerSingleton->CurrentCircleOfHell());
}

void BaseLevelItem::RemoveItem() {
    if (particleAnimation) particleAnimation->SetActive(true);
    // The delay leaves the effect time to play; overrides that call this still have a live object
    // afterwards.
    GetWorld().Destroy(Owner(), 0.8f);
}

}  // namespace ninefold
