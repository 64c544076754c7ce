/*
 * Turns a sprite placed in world units into a rectangle of output pixels, then hands it to the
 * software canvas or to SDL's renderer. `canvas` alone decides which; when it is set, `pictures`
 * must be set as well, since it is used without a check.
 */
#include "engine/render/DrawContext.h"

#include <SDL.h>

#include "engine/render/Rgba.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/SoftwarePictureCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace nf {

void DrawContext::DrawSprite(Sprite& sprite, Vec2 center, Vec2 size, float rotation, bool mirrorX,
                             bool mirrorY, Color color) const {
    const Rgba tint = ToRgba(color);
    if (tint.a == 0) return;
    const float w = size.x * pixelsPerUnit;
    const float h = size.y * pixelsPerUnit;
    // On an output 1080 pixels wide at 100 pixels per unit, with the camera at x 2, a centre at x
    // 3 lands at 100 + 540 = 640.
    const float x = (center.x - cameraCenter.x) * pixelsPerUnit + width * 0.5f;
    const float y = height * 0.5f - (center.y - cameraCenter.y) * pixelsPerUnit;
    // The screen's y axis points down, so a counter-clockwise turn in the world is clockwise
    // there, which is how both ways of drawing measure angles.
    if (canvas) {
        if (const SoftwarePicture* picture = pictures->Get(sprite, rasterPerUnit, log)) {
            canvas->Draw(*picture,
                         {x - w * 0.5f, y - h * 0.5f, w, h, -rotation, mirrorX, mirrorY, tint});
        }
        return;
    }
    SDL_Texture* texture = textures.Get(sprite, rasterPerUnit, log);
    if (!texture) return;
    const SDL_FRect target{x - w * 0.5f, y - h * 0.5f, w, h};
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    // Modulation stays on the texture between copies, so both are set for each draw; otherwise a
    // tint from an earlier draw would carry over.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(&renderer, texture, nullptr, &target, -rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

}  // namespace nf
