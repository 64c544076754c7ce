#include "engine/render/DrawContext.h"

#include <SDL.h>

#include "engine/render/Rgba.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace nf {

void DrawContext::DrawSprite(Sprite& sprite, Vec2 center, Vec2 size, float rotation, bool mirrorX,
                             bool mirrorY, Color color) const {
    const Rgba tint = ToRgba(color);
    if (tint.a == 0) return;
    SDL_Texture* texture = textures.Get(sprite, rasterPerUnit, log);
    if (!texture) return;
    const float w = size.x * pixelsPerUnit;
    const float h = size.y * pixelsPerUnit;
    const float x = (center.x - cameraCenter.x) * pixelsPerUnit + width * 0.5f;
    const float y = height * 0.5f - (center.y - cameraCenter.y) * pixelsPerUnit;
    const SDL_FRect target{x - w * 0.5f, y - h * 0.5f, w, h};
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // A fully opaque picture drawn fully opaque looks the same copied as blended, and copying
    // is what a software renderer does fastest.
    const bool copies = tint.a == 255 && rotation == 0 && textures.IsOpaque(sprite);
    SDL_SetTextureBlendMode(texture, copies ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The screen's y axis points down, so a counter-clockwise turn in the world is clockwise
    // there, which is how SDL measures angles.
    SDL_RenderCopyExF(&renderer, texture, nullptr, &target, -rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

}  // namespace nf
