#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/WorldService.h"
#include "engine/render/Sprite.h"

namespace nf {

/// The world's sprites by name. Making it (`world.Service<SpriteLibrary>()`, which the render
/// system also does) teaches the asset library that "@NAME" in a data file may name a sprite,
/// so it must exist before templates that use sprites are loaded.
class SpriteLibrary final : public WorldService {
public:
    /// SVG user units, or PNG pixels, that make one world unit.
    static constexpr float kSourceUnitsPerWorldUnit = 100;
    /// The largest side a sprite may have, in world units (the screen is 9 wide, 16 tall).
    static constexpr float kMaxWorldSize = 64;
    /// Pixels per world unit on the reference screen (1920 px for 16 world units of height).
    static constexpr float kReferencePixelsPerUnit = 120;

    explicit SpriteLibrary(World& world);
    ~SpriteLibrary() override;

    /// The sprite of that name (assets/sprites/NAME.svg, else NAME.png), reading only its size
    /// now. A missing or unreadable file is reported once and gives a magenta placeholder of one
    /// world unit, so the result is never empty.
    Ref<Sprite> Load(const std::string& name);
    /// A soft white disc of one world unit, made in code (the default particle).
    Ref<Sprite> Dot();

    /// How many pixels a world unit covers when SVGs are rasterised.
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// Changes that; SVGs are rasterised again, each on its next draw. Values below 1 count as 1.
    void SetPixelsPerUnit(float pixelsPerUnit);

private:
    std::unique_ptr<Sprite> Read(const std::string& name);

    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::unique_ptr<Sprite> dot_;
    float pixelsPerUnit_ = kReferencePixelsPerUnit;
};

}  // namespace nf
