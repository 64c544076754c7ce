#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"

namespace nf {

namespace {

// True when every pixel is fully opaque: drawn unblended, such a picture looks the same and a
// software renderer copies it instead of blending each pixel.
bool Opaque(SDL_Surface& pixels) {
    if (!pixels.format->Amask) return true;
    if (SDL_MUSTLOCK(&pixels) && SDL_LockSurface(&pixels) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < pixels.h && opaque; ++y) {
        const auto* row = static_cast<const Uint32*>(pixels.pixels) + y * (pixels.pitch / 4);
        for (int x = 0; x < pixels.w; ++x) {
            if ((row[x] & pixels.format->Amask) != pixels.format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(&pixels)) SDL_UnlockSurface(&pixels);
    return opaque;
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [sprite, entry] : textures_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* TextureCache::Get(Sprite& sprite, float pixelsPerUnit, Log& log) {
    SDL_Surface* pixels = sprite.Pixels(pixelsPerUnit, log);
    Entry& entry = textures_[&sprite];
    if (entry.texture && entry.generation == sprite.Generation()) return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = pixels ? SDL_CreateTextureFromSurface(&renderer_, pixels) : nullptr;
    entry.generation = sprite.Generation();
    if (!entry.texture) {
        log.Error("Cannot make a texture for the sprite \"{0}\": {1}", sprite.Name(),
                  SDL_GetError());
        textures_.erase(&sprite);
        return nullptr;
    }
    entry.opaque = pixels && Opaque(*pixels);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    return entry.texture;
}

}  // namespace nf
