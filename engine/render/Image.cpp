/*
 * Decodes a picture file into a plain array of RGBA pixels, copied out so that no SDL surface
 * outlives the load, and answers bounds-checked lookups from it.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

namespace nf {

std::optional<Image> Image::Load(const std::string& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 fixes the order of the bytes in memory, red first, on either endianness; the copy
    // below relies on that.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Image image;
    image.width_ = rgba->w;
    image.height_ = rgba->h;
    image.pixels_.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad rows, so they are stepped by pitch, not by width times four.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = row + x * 4;
            image.pixels_[static_cast<std::size_t>(y) * rgba->w + x] = {p[0], p[1], p[2], p[3]};
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

Rgba Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

}  // namespace nf
