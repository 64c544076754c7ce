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
    /// Number of pictures held.
    int Count() const { return static_cast<int>(pictures_.size()); }

private:
    struct Entry {
        SoftwarePicture picture;
        std::uint32_t generation = 0;
    };

    // Sprites live as long as the world, longer than any cache, so their addresses are stable
    // keys.
    std::unordered_map<const Sprite*, Entry> pictures_;
};

}  // namespace nf
