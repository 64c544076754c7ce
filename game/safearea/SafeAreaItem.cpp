/*
 * Uses the circle's number as an index into the pictures and falls back to the default sprite. The
 * renderer is looked up again on demand, so styling also works before OnStart has run.
 */
#include "game/safearea/SafeAreaItem.h"

#include "engine/core/World.h"

namespace ninefold {

void SafeAreaItem::OnStart() {
    if (!spriteRenderer) spriteRenderer = GetComponent<nf::SpriteRenderer>();
}

void SafeAreaItem::ApplyCircleStyle(CirclesOfHell circlesOfHell) {
    if (!spriteRenderer) spriteRenderer = GetComponent<nf::SpriteRenderer>();
    if (!spriteRenderer) return;
    const int index = static_cast<int>(circlesOfHell);
    const bool isCircle = index >= 0 && index < nf::EnumCount<CirclesOfHell>();
    if (isCircle && index < static_cast<int>(differentStylesSprites.size())) {
        spriteRenderer->SetSprite(differentStylesSprites[index]);
        return;
    }
    // With 7 pictures, circle index 7 is reported once and shows the default; a value outside the
    // enum gets the default silently.
    if (isCircle && !reportedShort_) {
        reportedShort_ = true;
        GetWorld().GetLog().Error(
            "SafeAreaItem on \"{0}\" has {1} pictures, none for the circle {2}", Owner().Name(),
            differentStylesSprites.size(), circlesOfHell);
    }
    spriteRenderer->SetSprite(defaultSprite);
}

}  // namespace ninefold
