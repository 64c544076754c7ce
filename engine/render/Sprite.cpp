#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace nf {

namespace {

// Magenta squares on dark magenta: impossible to mistake for art.
SDL_Surface* MakeChecker() {
    constexpr int kSide = 16;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kSide; ++x) {
            const bool light = ((x / 4) + (y / 4)) % 2 == 0;
            Uint8* p = row + x * 4;
            p[0] = light ? 255 : 110;
            p[1] = 0;
            p[2] = light ? 255 : 110;
            p[3] = 255;
        }
    }
    return surface;
}

// White, fading out towards the rim, so tinted particles read as soft glows.
SDL_Surface* MakeDot() {
    constexpr int kSide = 32;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    constexpr float kRadius = kSide * 0.5f;
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kSide; ++x) {
            const float dx = (x + 0.5f - kRadius) / kRadius;
            const float dy = (y + 0.5f - kRadius) / kRadius;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float t = d >= 1.0f ? 0.0f : 1.0f - d * d;
            Uint8* p = row + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(std::lround(255.0f * t * t * (3.0f - 2.0f * t)));
        }
    }
    return surface;
}

// The rasteriser rounds a size it has scaled up to whole pixels, so a picture asked for at
// exactly w x h can come back a pixel larger; the extra sliver is cut off so that the picture
// is drawn at its own size, which is a plain copy instead of a stretch.
SDL_Surface* CutTo(SDL_Surface* made, int w, int h) {
    if (!made || (made->w == w && made->h == h) || made->w < w || made->h < h || made->w > w + 1 ||
        made->h > h + 1) {
        return made;
    }
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, made->format->format);
    if (!cut) return made;
    SDL_SetSurfaceBlendMode(made, SDL_BLENDMODE_NONE);
    const SDL_Rect area{0, 0, w, h};
    SDL_BlitSurface(made, &area, cut, nullptr);
    SDL_FreeSurface(made);
    return cut;
}

// The SVG in `path` rasterised at exactly w x h; null when it cannot be read.
SDL_Surface* RasteriseSvg(const std::string& path, int w, int h) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    SDL_Surface* made = CutTo(IMG_LoadSizedSVG_RW(file, w, h), w, h);
    SDL_RWclose(file);
    return made;
}

}  // namespace

void FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

Sprite::Sprite(std::string name, Source source, std::string path, Vec2 size)
    : name_(std::move(name)),
      source_(source),
      path_(std::move(path)),
      size_(size),
      placeholder_(source == Source::Missing) {}

Sprite::~Sprite() {
    if (pixels_) SDL_FreeSurface(pixels_);
}

SDL_Surface* Sprite::Pixels(float pixelsPerUnit, Log& log) {
    const bool followsScale = source_ == Source::Svg && !placeholder_;
    if (pixels_ && (!followsScale || madeAtPixelsPerUnit_ == pixelsPerUnit)) return pixels_;
    SDL_Surface* made = Make(pixelsPerUnit, log);
    if (!made) return pixels_;
    if (pixels_) SDL_FreeSurface(pixels_);
    pixels_ = made;
    madeAtPixelsPerUnit_ = pixelsPerUnit;
    ++generation_;
    return pixels_;
}

SurfacePtr Sprite::RasteriseAt(int width, int height) const {
    if (source_ != Source::Svg || placeholder_ || width <= 0 || height <= 0) return {};
    SurfacePtr made(RasteriseSvg(path_, width, height));
    if (made && (made->w <= 0 || made->h <= 0)) made.reset();
    return made;
}

SDL_Surface* Sprite::Make(float pixelsPerUnit, Log& log) {
    SDL_Surface* made = nullptr;
    switch (source_) {
        case Source::Svg: {
            // Rounded, not raised: a picture drawn at exactly its own size is a plain copy.
            const int w = std::max(1, static_cast<int>(std::lround(size_.x * pixelsPerUnit)));
            const int h = std::max(1, static_cast<int>(std::lround(size_.y * pixelsPerUnit)));
            made = RasteriseSvg(path_, w, h);
            break;
        }
        case Source::Png:
            made = IMG_Load(path_.c_str());
            break;
        case Source::Dot:
            return MakeDot();
        case Source::Missing:
            return MakeChecker();
    }
    if (made && made->w > 0 && made->h > 0) return made;
    log.Error("Sprite \"{0}\": cannot read the picture in {1} ({2}); drawn as a placeholder", name_,
              path_, IMG_GetError());
    if (made) SDL_FreeSurface(made);
    placeholder_ = true;
    return MakeChecker();
}

}  // namespace nf
