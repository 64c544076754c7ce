/*
 * Keeps converted pictures keyed by sprite address, so that drawing the same sprite again costs a
 * lookup. One map follows the sprite's own pixels and compares generations to notice when they
 * were remade; the other holds a picture at a specially requested size. A request for a size
 * counts repeats first and falls back to the ordinary picture until the size has settled. Returned
 * pointers refer into the maps, so a later call that remakes or erases that sprite's picture
 * changes what they point to.
 */
#include "engine/render/SoftwarePictureCache.h"

#include <SDL.h>

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"

namespace nf {

const SoftwarePicture* SoftwarePictureCache::Get(Sprite& sprite, float pixelsPerUnit, Log& log) {
    // Comes before the lookup because this call may remake the pixels and raise the generation
    // that is compared next.
    SDL_Surface* pixels = sprite.Pixels(pixelsPerUnit, log);
    const auto found = pictures_.find(&sprite);
    if (found != pictures_.end() && found->second.generation == sprite.Generation()) {
        return &found->second.picture;
    }
    SoftwarePicture picture = pixels ? SoftwarePicture(*pixels) : SoftwarePicture();
    // Covers both a sprite without pixels and a failed conversion. The stale entry is dropped too.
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

const SoftwarePicture* SoftwarePictureCache::GetAtSize(Sprite& sprite, int width, int height,
                                                       float pixelsPerUnit, Log& log) {
    Sized& sized = sized_[&sprite];
    if (sized.picture.Width() == width && sized.picture.Height() == height) {
        return &sized.picture;
    }
    if (sized.askedWidth == width && sized.askedHeight == height) {
        ++sized.asked;
    } else {
        // A new size restarts the count at 1 and clears the failure, but the picture already made
        // is carried over, so going back to its size is still a hit.
        sized = Sized{std::move(sized.picture), width, height, 1, false};
    }
    // With kSettledAfter at 3, the third request in a row rasterises. After a failure the same
    // size is not tried again until another size has been asked for.
    if (sized.asked >= kSettledAfter && !sized.failed) {
        const SurfacePtr made = sprite.RasteriseAt(width, height);
        SoftwarePicture picture = made ? SoftwarePicture(*made) : SoftwarePicture();
        // The rasteriser keeps a picture's proportions: asked for others, it comes back
        // smaller, and stretching the scene's picture is as good.
        if (picture.Width() == width && picture.Height() == height) {
            sized.picture = std::move(picture);
            return &sized.picture;
        }
        sized.failed = true;
    }
    return Get(sprite, pixelsPerUnit, log);
}

}  // namespace nf
