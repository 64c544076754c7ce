/*
 * Works out where an interface object lies in output pixels. Place starts from the parent's
 * rectangle, or from SpriteBox when a sprite is set, and applies one formula to each axis; Pin and
 * Fill only set the fields it reads.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace nf {

void UiRect::Pin(Vec2 anchor, Vec2 sizePx, Vec2 offsetPx, Vec2 pivotAt) {
    anchorMin = anchor;
    anchorMax = anchor;
    size = sizePx;
    offset = offsetPx;
    pivot = pivotAt;
}

void UiRect::Fill(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // A negative size shrinks the stretched region: an inset of 10 in a width of 200 leaves 180,
    // centred, so 10 on each side.
    size = {-2 * inset, -2 * inset};
    offset = {};
    pivot = {0.5f, 0.5f};
}

PixelRect UiRect::SpriteBox(const PixelRect& parent) const {
    const Ref<Camera> camera = Camera::Main(GetWorld());
    if (!camera) return parent;
    const Bounds box = overSprite->WorldBounds();
    const Vec3 a = camera->WorldToScreen({box.Min().x, box.Max().y, 0});
    const Vec3 b = camera->WorldToScreen({box.Max().x, box.Min().y, 0});
    // Sorting the corners keeps the extents from going negative, whichever way the camera maps
    // them.
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    return {left, top, std::max(a.x, b.x) - left, std::max(a.y, b.y) - top};
}

PixelRect UiRect::Place(const PixelRect& parent, Vec2 unit, Vec2 scale) const {
    const PixelRect within = overSprite ? SpriteBox(parent) : parent;
    const auto axis = [](float start, float extent, float aMin, float aMax, float grow,
                         float pivotAt, float shift, float own, float& outStart, float& outExtent) {
        const float regionStart = start + aMin * extent;
        const float region = (aMax - aMin) * extent;
        // The own scale applies last and about the pivot: anchors at 0.5 in a width of 200, size
        // 100, pivot 0.5 and scale 2 give a width of 200 starting at 0.
        const float placed = (region + grow) * own;
        const float pivotPoint = regionStart + region * pivotAt + shift;
        outStart = pivotPoint - pivotAt * placed;
        outExtent = placed;
    };
    PixelRect rect;
    axis(within.x, within.width, anchorMin.x, anchorMax.x, size.x * unit.x, pivot.x,
         offset.x * unit.x, scale.x, rect.x, rect.width);
    axis(within.y, within.height, anchorMin.y, anchorMax.y, size.y * unit.y, pivot.y,
         offset.y * unit.y, scale.y, rect.y, rect.height);
    return rect;
}

}  // namespace nf
