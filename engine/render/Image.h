#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Rgba.h"

namespace nf {

/// A decoded picture held as plain pixels: screenshots read back for checks, without reaching
/// for the image library directly.
class Image {
public:
    /// Reads a PNG (or any format the image library knows); nothing when it cannot, with the
    /// reason in `error`.
    static std::optional<Image> Load(const std::string& path, std::string& error);

    /// Width in pixels.
    int Width() const { return width_; }
    /// Height in pixels.
    int Height() const { return height_; }
    /// The pixel at column `x`, row `y` (row 0 is the top); transparent black outside the image.
    Rgba At(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;  // row by row from the top
};

}  // namespace nf
