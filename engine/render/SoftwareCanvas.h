#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Rgba.h"

struct SDL_Surface;

namespace nf {

/// A picture made ready for drawing in software: its pixels premultiplied by their alpha
/// (0xAARRGGBB), and for every row the runs of pixels that show, each marked as fully opaque
/// (copied; filled, without reading the picture, where a long stretch is one colour) or
/// see-through (blended). Fully transparent pixels belong to no run and cost nothing to draw,
/// which is most of a backdrop plane's area. The pixels a run copies or blends are also kept
/// packed one run after another, so drawing reads the picture front to back instead of a
/// scattered handful of pixels per row (a plane's edges), each from memory the cache has long
/// dropped. A picture of one colour in varying strength (a shadow, a mist) keeps only that
/// colour and a byte of alpha a pixel: a quarter of the memory to hold and to read every frame.
class SoftwarePicture {
public:
    /// A run of showing pixels within one row.
    struct Run {
        int start = 0;   ///< first pixel of the run
        int length = 0;  ///< pixels in it
        bool opaque = false;
        bool solid = false;       ///< opaque, and every pixel the same
        std::uint32_t color = 0;  ///< the pixel of a solid run
        int packed = 0;           ///< where the run's pixels start in the packed pixels (not solid)
    };
    /// The fewest pixels of one colour that make a solid run.
    static constexpr int kSolidRun = 16;

    /// An empty picture of no size.
    SoftwarePicture() = default;
    /// The pixels of `surface`, in any format SDL can convert; empty when it cannot (out of
    /// memory).
    explicit SoftwarePicture(SDL_Surface& surface);

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// True when the picture is one colour (`Color`) under an alpha a pixel (`AlphaRow`);
    /// otherwise it is premultiplied pixels (`Pixels` of each run, `At` of any pixel).
    bool OneColor() const { return pixels_.empty() && !alpha_.empty(); }
    /// True when every pixel is fully opaque.
    bool Opaque() const { return opaque_; }
    /// The colour of a one-colour picture, fully opaque.
    std::uint32_t Color() const { return color_; }
    /// The premultiplied pixel at (x, y); both must be inside the picture.
    std::uint32_t At(int x, int y) const;
    /// The first pixel of `run`, which is not solid, of a picture of more than one colour.
    const std::uint32_t* Pixels(const Run& run) const { return packed_.data() + run.packed; }
    /// The first alpha of row `y` (one-colour pictures).
    const std::uint8_t* AlphaRow(int y) const { return alpha_.data() + y * width_; }
    /// The runs of row `y`, left to right, as [begin, end).
    const Run* RunsBegin(int y) const { return runs_.data() + rowRuns_[y]; }
    const Run* RunsEnd(int y) const { return runs_.data() + rowRuns_[y + 1]; }
    /// Memory the picture holds, in bytes.
    std::size_t Bytes() const;

private:
    void SplitSolidRuns(int firstRun, const std::uint32_t* row);
    void Pack();
    void KeepOneColorOnly();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;  // every pixel, for sampling
    std::vector<std::uint32_t> packed_;  // the pixels of the runs that are not solid, in order
    std::vector<std::uint8_t> alpha_;    // instead of pixels_ and packed_, for one colour
    std::uint32_t color_ = 0;
    bool opaque_ = false;
    std::vector<Run> runs_;
    std::vector<int> rowRuns_;  // row y's runs are runs_[rowRuns_[y] .. rowRuns_[y + 1])
};

/// Where a picture goes on the canvas: a box in pixels (origin top-left, y down) that the whole
/// picture is stretched over, turned clockwise on the screen by `angle` degrees about the box's
/// middle, mirrored first as asked, and tinted by `tint` (each channel multiplied, alpha
/// included).
struct Placement {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float angle = 0;
    bool mirrorX = false;
    bool mirrorY = false;
    Rgba tint{255, 255, 255, 255};
};

/// Lays `color` over the box at (x, y), `width` by `height` pixels (inside the image), of 32-bit
/// pixels with blue in the lowest byte, `pitch` bytes a row, blending as SDL's blend mode does.
void FillOver(std::uint32_t* pixels, int pitch, int x, int y, int width, int height, Rgba color);
/// The same, each pixel's share of `color` weighted by its byte of `mask` (`maskPitch` bytes a
/// row, its first byte for the box's corner).
void FillOverMasked(std::uint32_t* pixels, int pitch, int x, int y, int width, int height,
                    const std::uint8_t* mask, int maskPitch, Rgba color);

/// Makes frames in 32-bit ARGB pixels that belong to someone else (an offscreen surface, a
/// window's surface), blending premultiplied pixels "over" what is there. A frame is begun with
/// its clear colour, pictures are drawn into it in order, and finishing it makes the pixels:
/// band by band of rows, each band cleared and then drawn into by every picture that reaches
/// it while it sits in the processor's cache, so the frame's pixels go out to memory once
/// however many pictures overlap.
///
/// A picture drawn at its own size, unturned, is copied run by run (whole pixels: the box's
/// corner is rounded); any other placement is sampled bilinearly, with the picture fading out
/// over half a pixel at its edges.
class SoftwareCanvas {
public:
    /// Rows composed together.
    static constexpr int kBandRows = 32;

    /// Begins a frame in the pixels of an ARGB8888 (or RGB888) image; `pitch` is in bytes. The
    /// pixels must stay until the frame is finished.
    void Begin(std::uint32_t* pixels, int width, int height, int pitch, Rgba clear);
    /// Begins a frame in the pixels of `surface`, which must be 32-bit with blue in the lowest
    /// byte and not need locking.
    void Begin(SDL_Surface& surface, Rgba clear);
    /// Draws `picture` as `placement` puts it, over what was drawn before; nothing when the
    /// tint's alpha is 0, the box has no area or lies off the canvas. The picture must stay
    /// until the frame is finished.
    void Draw(const SoftwarePicture& picture, const Placement& placement);
    /// Makes the frame's pixels and forgets its pictures.
    void Finish();
    /// Draws `picture` at once over the pixels of `surface` (as `Begin` takes them), only
    /// inside the box `clipX`, `clipY`, `clipWidth`, `clipHeight` (within the surface): for
    /// what is laid over a finished frame, such as the interface.
    void DrawOver(SDL_Surface& surface, const SoftwarePicture& picture, const Placement& placement,
                  int clipX, int clipY, int clipWidth, int clipHeight);

private:
    struct Queued {
        const SoftwarePicture* picture;
        Placement placement;
    };

    std::uint32_t* RowOf(int y) const {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels_) +
                                                static_cast<std::ptrdiff_t>(y) * pitch_);
    }
    // Row y of the band being composed, or of the target itself when drawing over it.
    std::uint32_t* BandRow(int y) {
        if (over_) return RowOf(y);
        return band_.data() + static_cast<std::ptrdiff_t>(y - bandTop_) * width_;
    }
    // True when the picture, as placed, hides every pixel of rows [bandTop, bandEnd).
    bool Covers(const SoftwarePicture& picture, const Placement& p, int bandTop, int bandEnd) const;
    void Compose(const SoftwarePicture& picture, const Placement& p, int bandTop, int bandEnd);
    void DrawAtOwnSize(const SoftwarePicture& picture, int left, int top, const Placement& p,
                       int bandTop, int bandEnd);
    void DrawSampled(const SoftwarePicture& picture, const Placement& p, int bandTop, int bandEnd);

    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    std::vector<std::uint32_t> clearRow_;
    std::vector<std::uint32_t> band_;  // the rows being composed, small enough to stay in cache
    int bandTop_ = 0;
    bool over_ = false;  // drawing straight into the target (DrawOver)
    int clipLeft_ = 0;   // the columns drawn into: [clipLeft_, clipRight_)
    int clipRight_ = 0;
    std::vector<Queued> queued_;  // kept between frames, so a frame allocates nothing
};

}  // namespace nf
