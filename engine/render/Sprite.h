#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Bounds.h"

struct SDL_Surface;

namespace nf {

class Log;

/// Frees an SDL surface.
struct FreeSurface {
    void operator()(SDL_Surface* surface) const;
};
/// An SDL surface with one owner.
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

/// A picture with a size in world units, from assets/sprites/NAME.svg or NAME.png (see
/// assets/sprites/README.md for how the size is read). Loading one reads only its size; its
/// pixels are made on the first draw (an SVG is rasterised for the current pixels per unit) and
/// kept until that setting changes. Sprites are assets: the SpriteLibrary owns them for the life
/// of the world, and data files refer to them as "@NAME".
class Sprite final : public Object {
public:
    using ReflectBase = void;
    static const TypeInfo& StaticType() { return BuildTypeInfo<Sprite>("Sprite"); }
    const TypeInfo* ReflectedType() const override { return &StaticType(); }

    /// Where the pixels come from.
    enum class Source {
        Svg,      ///< an SVG file, rasterised for the pixels per unit
        Png,      ///< a PNG file
        Dot,      ///< a soft white disc made in code (particles)
        Missing,  ///< the magenta stand-in for a sprite that could not be found
    };

    /// A sprite of `size` world units; `path` is the file for the SVG and PNG sources.
    Sprite(std::string name, Source source, std::string path, Vec2 size);
    ~Sprite() override;

    /// The name it is loaded by.
    const std::string& Name() const { return name_; }
    /// Width and height in world units.
    Vec2 Size() const { return size_; }
    /// The sprite's own box: centred on its pivot (the middle), in world units, unscaled.
    Bounds LocalBounds() const { return {{0, 0}, size_ * 0.5f}; }
    /// True for the magenta stand-in of a sprite that is missing or could not be read.
    bool IsPlaceholder() const { return placeholder_; }
    /// True once pixels exist (an SVG is rasterised only when first drawn).
    bool IsRasterised() const { return pixels_ != nullptr; }

    /// The pixels for drawing at `pixelsPerUnit`, made now if needed; a file that cannot be read
    /// is reported to `log` once and the sprite turns into a placeholder. Null only when memory
    /// runs out.
    SDL_Surface* Pixels(float pixelsPerUnit, Log& log);
    /// Pixels of an SVG sprite made afresh at exactly `width` x `height`, apart from its own
    /// (for an interface image shown at another size than in the scene); empty for other
    /// sources, a placeholder, or a file that cannot be read.
    SurfacePtr RasteriseAt(int width, int height) const;
    /// Changes every time the pixels are remade, so textures made from them know to follow.
    std::uint32_t Generation() const { return generation_; }

private:
    SDL_Surface* Make(float pixelsPerUnit, Log& log);

    std::string name_;
    Source source_;
    std::string path_;
    Vec2 size_;
    SDL_Surface* pixels_ = nullptr;  // owned
    float madeAtPixelsPerUnit_ = 0;
    std::uint32_t generation_ = 0;
    bool placeholder_ = false;
};

}  // namespace nf
