#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UiPainter.h"

namespace nf {

void UiImage::Draw(UiPainter& painter) {
    const UiPlacement& at = Placement();
    const Color tinted = Tint(color, at.tint);
    if (Sprite* picture = sprite.Get()) {
        // The scene's pixels per unit, so a sprite shown in both places is rasterised once.
        World& world = GetWorld();
        const float pixelsPerUnit = world.Service<SpriteLibrary>().PixelsPerUnit();
        painter.DrawSprite(*picture, pixelsPerUnit, world.GetLog(), at.rect, tinted);
        return;
    }
    const float radius = cornerRadius * at.canvasScale * std::min(at.localScale.x, at.localScale.y);
    painter.FillRoundedRect(at.rect, radius, tinted);
}

}  // namespace nf
