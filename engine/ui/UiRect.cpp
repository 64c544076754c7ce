#include "engine/ui/UiRect.h"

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
    size = {-2 * inset, -2 * inset};
    offset = {};
    pivot = {0.5f, 0.5f};
}

PixelRect UiRect::Place(const PixelRect& parent, Vec2 unit, Vec2 scale) const {
    const auto axis = [](float start, float extent, float aMin, float aMax, float grow,
                         float pivotAt, float shift, float own, float& outStart, float& outExtent) {
        const float regionStart = start + aMin * extent;
        const float region = (aMax - aMin) * extent;
        const float placed = (region + grow) * own;
        const float pivotPoint = regionStart + region * pivotAt + shift;
        outStart = pivotPoint - pivotAt * placed;
        outExtent = placed;
    };
    PixelRect rect;
    axis(parent.x, parent.width, anchorMin.x, anchorMax.x, size.x * unit.x, pivot.x,
         offset.x * unit.x, scale.x, rect.x, rect.width);
    axis(parent.y, parent.height, anchorMin.y, anchorMax.y, size.y * unit.y, pivot.y,
         offset.y * unit.y, scale.y, rect.y, rect.height);
    return rect;
}

}  // namespace nf
