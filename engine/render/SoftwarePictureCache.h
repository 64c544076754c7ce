#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/SoftwareCanvas.h"

namespace nf {

class Log;
class Sprite;

/// The software pictures of sprites, one per sprite, each made the first time its sprite is
/// drawn in software and remade when the sprite's pixels change.
class SoftwarePictureCache {
public:
    /// The picture of `sprite` at `pixelsPerUnit`, or null when the sprite has no pixels or
    /// they cannot be converted (logged).
    const SoftwarePicture* Get(Sprite& sprite, float pixelsPerUnit, Log& log);
    /// The picture of an SVG `sprite` rasterised at exactly `width` x `height` pixels, so that
    /// it is copied rather than stretched, once it has been asked for at that size a few times
    /// in a row (a size that animates is not rasterised over and over); until then, and for a
    /// sprite that cannot be rasterised at that size, the picture at `pixelsPerUnit`.
    const SoftwarePicture* GetAtSize(Sprite& sprite, int width, int height, float pixelsPerUnit,
                                     Log& log);
    /// Number of pictures held.
    int Count() const { return static_cast<int>(pictures_.size() + sized_.size()); }
    /// Requests in a row at one size before the sprite is rasterised at it.
    static constexpr int kSettledAfter = 3;

private:
    struct Entry {
        SoftwarePicture picture;
        std::uint32_t generation = 0;
    };

    struct Sized {
        SoftwarePicture picture;  // at its own size, when made
        int askedWidth = 0;       // the size asked for lately, and how many times in a row
        int askedHeight = 0;
        int asked = 0;
        bool failed = false;  // the asked size could not be made
    };

    // Sprites live as long as the world, longer than any cache, so their addresses are stable
    // keys.
    std::unordered_map<const Sprite*, Entry> pictures_;
    std::unordered_map<const Sprite*, Sized> sized_;
};

}  // namespace nf
