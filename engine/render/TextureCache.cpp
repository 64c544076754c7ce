/*
 * Turns a sprite's pixels into an SDL texture on demand, keeps it under the sprite's address, and
 * replaces it once the sprite's generation differs from the stored one.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"

namespace nf {

TextureCache::~TextureCache() {
    for (auto& [sprite, entry] : textures_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* TextureCache::Get(Sprite& sprite, float pixelsPerUnit, Log& log) {
    // Asked for before the generations are compared, so a change made by this call is noticed.
    SDL_Surface* pixels = sprite.Pixels(pixelsPerUnit, log);
    Entry& entry = textures_[&sprite];
    if (entry.texture && entry.generation == sprite.Generation()) return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = pixels ? SDL_CreateTextureFromSurface(&renderer_, pixels) : nullptr;
    entry.generation = sprite.Generation();
    if (!entry.texture) {
        log.Error("Cannot make a texture for the sprite \"{0}\": {1}", sprite.Name(),
                  SDL_GetError());
        // Erasing the failed entry makes the next Get try again.
        textures_.erase(&sprite);
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    return entry.texture;
}

}  // namespace nf
