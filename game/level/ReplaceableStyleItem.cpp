#include "game/level/ReplaceableStyleItem.h"

#include "engine/core/World.h"

namespace ninefold {

void ReplaceableStyleItem::OnCreate() {
    if (!spriteRenderer) spriteRenderer = GetComponent<nf::SpriteRenderer>();
}

void ReplaceableStyleItem::Replace(CirclesOfHell circlesOfHell) {
    // The safe area may restyle a prop that has never been switched on.
    if (!spriteRenderer) spriteRenderer = GetComponent<nf::SpriteRenderer>();
    const auto index = static_cast<std::size_t>(circlesOfHell);
    if (index >= sprites.size()) {
        ReportMissingLook(circlesOfHell, "sprites");
        return;
    }
    if (!spriteRenderer) {
        GetWorld().GetLog().Error("ReplaceableStyleItem on \"{0}\" has no sprite renderer",
                                  Owner().Name());
        return;
    }
    spriteRenderer->SetSprite(sprites[index]);
}

void ReplaceableStyleItem::ReportMissingLook(CirclesOfHell circle, const char* array) const {
    GetWorld().GetLog().Error("\"{0}\" has no entry {1} in {2} ({3} circle); it keeps its look",
                              Owner().Name(), static_cast<int>(circle), array, circle);
}

}  // namespace ninefold
