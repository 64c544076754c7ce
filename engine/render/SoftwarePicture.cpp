// Pictures for the software canvas: premultiplied once, split into runs per row, and kept as one
// colour in varying strength where that is all they are.

#include "engine/render/SoftwareCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/render/SoftwarePixels.h"

namespace nf {

using namespace software_pixels;

// Converts the surface to ARGB so each pixel reads as one 0xAARRGGBB number, then builds the
// pixels, runs and packed copy in one go. When the conversion fails it returns before any size is
// set, and a width of 0 is how the picture cache recognises that failure.
SoftwarePicture::SoftwarePicture(SDL_Surface& surface) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    width_ = argb->w;
    height_ = argb->h;
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    rowRuns_.reserve(static_cast<std::size_t>(height_) + 1);
    SDL_LockSurface(argb);
    for (int y = 0; y < height_; ++y) {
        // rowRuns_[y] is the index of row y's first run. An empty row adds no runs, so its entry
        // equals the next one.
        rowRuns_.push_back(static_cast<int>(runs_.size()));
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        std::uint32_t* out = pixels_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Opaque pixels need no scaling. Otherwise red and blue are scaled together and green
            // alone: 0x80FF0000 has alpha 128, red becomes 255 * 128 / 255 = 128, and the result
            // is 0x80800000.
            out[x] = a == 255 ? p
                              : (a << 24) | ScaleLanes(p & kLowLanes, a) |
                                    (ScaleChannel((p >> 8) & 0xFFu, a) << 8);
            // Transparent pixels are stored as 0 but join no run, so they leave a gap that ends
            // the run before them.
            if (a == 0) continue;
            const bool opaque = a == 255;
            // A run grows only within its own row. Without the size test, a run ending at column 3
            // of the row above would swallow a first visible pixel at column 3 here.
            if (!runs_.empty() && static_cast<int>(runs_.size()) > rowRuns_.back() &&
                runs_.back().start + runs_.back().length == x && runs_.back().opaque == opaque) {
                ++runs_.back().length;
            } else {
                runs_.push_back({x, 1, opaque});
            }
        }
        // Splitting changes how many runs this row has, so it must happen before the next row
        // records where its own runs start.
        SplitSolidRuns(rowRuns_.back(), out);
    }
    // One entry past the last row, so that rowRuns_[y + 1] ends the runs of every row, the last
    // included.
    rowRuns_.push_back(static_cast<int>(runs_.size()));
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    Pack();
    // Opaque when every row is opaque runs end to end across the picture.
    opaque_ = true;
    for (int y = 0; y < height_ && opaque_; ++y) {
        int x = 0;
        for (const Run* run = RunsBegin(y); run != RunsEnd(y) && opaque_; ++run) {
            opaque_ = run->opaque && run->start == x;
            x += run->length;
        }
        opaque_ = opaque_ && x == width_;
    }
    KeepOneColorOnly();
}

// The opaque runs of the row that starts at runs_[firstRun], the last row so far, cut where
// long stretches of one colour begin and end, so those are filled instead of copied.
void SoftwarePicture::SplitSolidRuns(int firstRun, const std::uint32_t* row) {
    // Copied out first, because the row's runs are dropped from runs_ and rebuilt there, often in
    // greater number.
    const std::vector<Run> made(runs_.begin() + firstRun, runs_.end());
    runs_.resize(static_cast<std::size_t>(firstRun));
    for (const Run& run : made) {
        if (!run.opaque) {
            runs_.push_back(run);
            continue;
        }
        const int end = run.start + run.length;
        int copyFrom = run.start;
        for (int x = run.start; x < end;) {
            int same = x + 1;
            while (same < end && row[same] == row[x])
                ++same;
            // Shorter stretches stay in the pending copy that began at copyFrom. If kSolidRun were
            // 4, the row A B C C C C C D would become a copy of 2 pixels, a fill of 5 and a copy
            // of 1.
            if (same - x >= kSolidRun) {
                // Skipped when the stretch opens the run or follows another fill, which would give
                // a run of length 0.
                if (x > copyFrom) runs_.push_back({copyFrom, x - copyFrom, true, false});
                runs_.push_back({x, same - x, true, true, row[x]});
                copyFrom = same;
            }
            x = same;
        }
        if (end > copyFrom) runs_.push_back({copyFrom, end - copyFrom, true, false});
    }
}

void SoftwarePicture::Pack() {
    // Counted beforehand so that packed_ is allocated once.
    std::size_t count = 0;
    for (const Run& run : runs_) {
        if (!run.solid) count += static_cast<std::size_t>(run.length);
    }
    packed_.reserve(count);
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
        for (Run* run = runs_.data() + rowRuns_[y]; run != runs_.data() + rowRuns_[y + 1]; ++run) {
            if (run->solid) continue;
            // An offset into packed_, not a pointer. Solid runs get none, since they carry their
            // colour themselves.
            run->packed = static_cast<int>(packed_.size());
            packed_.insert(packed_.end(), row + run->start, row + run->start + run->length);
        }
    }
}

// Either returns early with everything left as it was, or swaps four bytes per pixel for one byte
// of alpha. It has to follow Pack, whose result it throws away on success; the runs stay, but
// their packed offsets then refer to nothing.
void SoftwarePicture::KeepOneColorOnly() {
    // The colour is the straight colour of the strongest pixel; every other pixel must be that
    // colour at its own alpha, to within what premultiplying rounds away.
    std::uint32_t strongest = 0;
    for (const std::uint32_t p : pixels_) {
        if ((p >> 24) > (strongest >> 24)) strongest = p;
    }
    const std::uint32_t a = strongest >> 24;
    // Nothing is visible, so there is no colour to recover, and the division below would be by
    // zero.
    if (a == 0) return;
    // Undoes the premultiplying, rounded to nearest: a stored 64 at alpha 128 gives (64 * 255 +
    // 64) / 128 = 128.
    const auto straight = [&](int shift) {
        return std::min(255u, (((strongest >> shift) & 0xFFu) * 255 + a / 2) / a);
    };
    const std::uint32_t color =
        0xFF000000u | (straight(16) << 16) | (straight(8) << 8) | straight(0);
    constexpr std::uint32_t kRoundingAllowed = 2;
    // Transparent pixels pass, as both sides are 0. One channel of one pixel that is off by more
    // than the allowance keeps the full pixels.
    for (const std::uint32_t p : pixels_) {
        const std::uint32_t alpha = p >> 24;
        for (const int shift : {16, 8, 0}) {
            const std::uint32_t expected = ScaleChannel((color >> shift) & 0xFFu, alpha);
            const std::uint32_t actual = (p >> shift) & 0xFFu;
            const std::uint32_t off = expected > actual ? expected - actual : actual - expected;
            if (off > kRoundingAllowed) return;
        }
    }
    color_ = color;
    alpha_.resize(pixels_.size());
    std::transform(pixels_.begin(), pixels_.end(), alpha_.begin(),
                   [](std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); });
    pixels_.clear();
    pixels_.shrink_to_fit();
    packed_.clear();
    packed_.shrink_to_fit();
}

// x and y must lie inside the picture; nothing is checked here. For a one-colour picture the pixel
// is rebuilt, and may differ from the original by the rounding allowed above.
std::uint32_t SoftwarePicture::At(int x, int y) const {
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    if (!OneColor()) return pixels_[i];
    return OfAlpha(color_, alpha_[i]);
}

std::size_t SoftwarePicture::Bytes() const {
    return (pixels_.size() + packed_.size()) * sizeof(std::uint32_t) + alpha_.size() +
           runs_.size() * sizeof(Run) + rowRuns_.size() * sizeof(int);
}

}  // namespace nf
