/*
 * Registers an enabled component with the render system and draws its sprite from the current
 * transform. Draw first tests the sprite's turned and scaled box against the view, then hands over
 * position, size, rotation and mirroring. False means nothing was drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"

namespace nf {

Bounds SpriteRenderer::SpriteBounds() const {
    return sprite_ ? sprite_->LocalBounds() : Bounds{};
}

Bounds SpriteRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    const Vec3 scale = transform.LossyScale();
    const Vec2 half = SpriteBounds().extents;
    const Vec2 e{half.x * std::abs(scale.x), half.y * std::abs(scale.y)};
    // The box around the turned rectangle: each half-axis projected onto x and y.
    const float radians = DegToRad(transform.Rotation());
    const float c = std::abs(std::cos(radians));
    const float s = std::abs(std::sin(radians));
    // With half-axes 2 and 1 turned by 90 degrees, c is 0 and s is 1, giving extents 1 and 2.
    return {transform.Position().XY(), {c * e.x + s * e.y, s * e.x + c * e.y}};
}

float SpriteRenderer::DrawDepth() const {
    return GetTransform().Position().z;
}

bool SpriteRenderer::Draw(const DrawContext& context) {
    Sprite* sprite = sprite_.Get();
    if (!sprite || !WorldBounds().Intersects(context.view)) return false;
    const Transform& transform = GetTransform();
    const Vec3 scale = transform.LossyScale();
    const Vec2 size{sprite->Size().x * std::abs(scale.x), sprite->Size().y * std::abs(scale.y)};
    // The size is absolute, so mirroring travels as flags; flipX_ together with a negative x scale
    // cancels out.
    context.DrawSprite(*sprite, transform.Position().XY(), size, transform.Rotation(),
                       flipX_ != (scale.x < 0), scale.y < 0, color_);
    return true;
}

void SpriteRenderer::OnEnable() {
    GetWorld().Service<RenderSystem>().Add(*this);
}

void SpriteRenderer::OnDisable() {
    GetWorld().Service<RenderSystem>().Remove(*this);
}

}  // namespace nf
