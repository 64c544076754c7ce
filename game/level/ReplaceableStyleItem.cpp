/*
 * Swaps a prop's sprite by circle: Replace passes its renderer, list and setter to ShowLook, which
 * calls the report methods on failure.
 */
#include "game/level/ReplaceableStyleItem.h"

#include "engine/core/World.h"

namespace ninefold {

void ReplaceableStyleItem::OnCreate() {
    if (!spriteRenderer) spriteRenderer = GetComponent<nf::SpriteRenderer>();
}

void ReplaceableStyleItem::Replace(CirclesOfHell circlesOfHell) {
    // The renderer goes in by reference, so one found during the call stays cached in the field.
    ShowLook(circlesOfHell, spriteRenderer, sprites, "sprites", "sprite renderer",
             &nf::SpriteRenderer::SetSprite);
}

void ReplaceableStyleItem::ReportMissingLook(CirclesOfHell circle, const char* array) const {
    // Logs the index that was tried: circle value 4 with four sprites (0 to 3) reports entry 4.
    GetWorld().GetLog().Error("\"{0}\" has no entry {1} in {2} ({3} circle); it keeps its look",
                              Owner().Name(), static_cast<int>(circle), array, circle);
}

void ReplaceableStyleItem::ReportMissingShower(const char* showerKind) const {
    GetWorld().GetLog().Error("{0} on \"{1}\" has no {2}", Type().Name(), Owner().Name(),
                              showerKind);
}

}  // namespace ninefold
