#include "engine/render/SoftwarePictureCache.h"

#include <SDL.h>

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"

namespace nf {

const SoftwarePicture* SoftwarePictureCache::Get(Sprite& sprite, float pixelsPerUnit, Log& log) {
    SDL_Surface* pixels = sprite.Pixels(pixelsPerUnit, log);
    const auto found = pictures_.find(&sprite);
    if (found != pictures_.end() && found->second.generation == sprite.Generation()) {
        return &found->second.picture;
    }
    SoftwarePicture picture = pixels ? SoftwarePicture(*pixels) : SoftwarePicture();
    if (picture.Width() == 0) {
        log.Error("Cannot prepare the sprite \"{0}\" for drawing: {1}", sprite.Name(),
                  SDL_GetError());
        if (found != pictures_.end()) pictures_.erase(found);
        return nullptr;
    }
    Entry& entry = pictures_[&sprite];
    entry.picture = std::move(picture);
    entry.generation = sprite.Generation();
    return &entry.picture;
}

}  // namespace nf
