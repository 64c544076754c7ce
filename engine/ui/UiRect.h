#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace nf {

/// A rectangle on the output in pixels: x to the right, y downwards, origin top-left.
struct PixelRect {
    float x = 0;       ///< left edge
    float y = 0;       ///< top edge
    float width = 0;   ///< extent to the right
    float height = 0;  ///< extent downwards

    /// True when the point lies inside (left and top edges included, right and bottom not).
    bool Contains(Vec2 point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
    /// The middle of the rectangle.
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// Where an interface object sits inside its parent's rectangle. Distances are reference pixels
/// (the canvas turns them into output pixels); x runs right and y down, and (0, 0) is the
/// parent's top-left corner, (1, 1) its bottom-right.
///
/// The anchors pick a region of the parent: equal anchors pin a point, different ones stretch
/// with the parent. The rectangle is that region grown by `size`, with its `pivot` (0..1 inside
/// the rectangle) placed at the same fraction of the region, moved by `offset`. The object's
/// local scale (a tween's pop) then scales the rectangle, and everything below it, about the
/// pivot. An interface object without one fills its parent.
///
/// With `overSprite` set, the box that sprite covers on the output (where the main camera shows
/// it, at every layout) stands in for the parent's rectangle: anchors from (0, 0) to (1, 1) and
/// a size of 0 cover the sprite exactly, so a tap area over a thing in the world follows it as
/// the camera moves.
class UiRect final : public Component {
    NF_OBJECT(UiRect, Component)

public:
    static void Reflect(TypeBuilder<UiRect>& type) {
        type.Field("anchorMin", &UiRect::anchorMin)
            .Field("anchorMax", &UiRect::anchorMax)
            .Field("pivot", &UiRect::pivot)
            .Field("size", &UiRect::size)
            .Field("offset", &UiRect::offset)
            .Field("overSprite", &UiRect::overSprite);
    }

    Vec2 anchorMin{0.5f, 0.5f};      ///< top-left corner of the anchored region, 0..1 of the parent
    Vec2 anchorMax{0.5f, 0.5f};      ///< bottom-right corner of the anchored region
    Vec2 pivot{0.5f, 0.5f};          ///< the point of the rectangle that the anchors place, 0..1
    Vec2 size{100, 100};             ///< reference pixels added to the anchored region's extent
    Vec2 offset;                     ///< reference pixels from the anchored place to the pivot
    Ref<SpriteRenderer> overSprite;  ///< a sprite in the world to place over, when set

    /// Pins the rectangle to one anchor point of the parent with the given size and offset.
    void Pin(Vec2 anchor, Vec2 sizePx, Vec2 offsetPx = {}, Vec2 pivotAt = {0.5f, 0.5f});
    /// Stretches the rectangle over the parent, inset by `inset` reference pixels on every side.
    void Fill(float inset = 0);

    /// The rectangle in output pixels, as the interface last laid it out.
    const PixelRect& ScreenRect() const { return screenRect_; }

    /// Lays out a rectangle in `parent`; `unit` is output pixels per reference pixel on each
    /// axis and `scale` the object's own local scale. Over a sprite, its box on the output takes
    /// the place of `parent`, unless no main camera shows the world.
    PixelRect Place(const PixelRect& parent, Vec2 unit, Vec2 scale) const;

private:
    friend class UiSystem;
    PixelRect SpriteBox(const PixelRect& parent) const;

    PixelRect screenRect_;
};

}  // namespace nf
