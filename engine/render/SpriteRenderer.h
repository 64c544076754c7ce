#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace nf {

/// Draws a sprite at its object's transform (position, rotation, scale; a negative scale mirrors
/// too), tinted by a colour, optionally mirrored horizontally, in the order its sorting order
/// gives.
class SpriteRenderer final : public Component, public Drawable {
    NF_OBJECT(SpriteRenderer, Component)

public:
    static void Reflect(TypeBuilder<SpriteRenderer>& type) {
        type.Field("sprite", &SpriteRenderer::sprite_)
            .Field("color", &SpriteRenderer::color_)
            .Field("flipX", &SpriteRenderer::flipX_)
            .Field("sortingOrder", &SpriteRenderer::sortingOrder_);
    }

    /// The picture drawn; nothing is drawn while it is empty.
    Ref<Sprite> GetSprite() const { return sprite_; }
    void SetSprite(Ref<Sprite> sprite) { sprite_ = std::move(sprite); }
    /// The tint, each component on a 0-to-1 scale; values above 1 show as 1 (alpha 255 is simply
    /// opaque).
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// True when the picture is mirrored left to right.
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    /// Lower orders are drawn first, further back; within one order, larger z is further back.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// The box the sprite covers in the world, with the object's position, rotation and scale;
    /// an empty box at the object's position when there is no sprite.
    Bounds WorldBounds() const;
    /// The sprite's own box in world units, centred and unscaled; empty when there is no sprite.
    Bounds SpriteBounds() const;

    int DrawOrder() const override { return sortingOrder_; }
    float DrawDepth() const override;
    bool Draw(const DrawContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Sprite> sprite_;
    Color color_;
    bool flipX_ = false;
    int sortingOrder_ = 0;
};

}  // namespace nf
