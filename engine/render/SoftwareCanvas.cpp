#include "engine/render/SoftwareCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/SoftwarePixels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define NF_WIDE_LANES 1
// Built for every x86-64 processor, chosen at run time where the processor has it.
#define NF_WIDE __attribute__((target("avx2")))
#endif

namespace nf {

using namespace software_pixels;

namespace {

#if defined(__SSE2__)
// x * m / 255 in eight 16-bit lanes, rounded: (t + (t >> 8)) >> 8 is (t * 257) >> 16 for
// every 16-bit t, and the high half of a multiply does that in one step.
inline __m128i ScaleWords(__m128i x, __m128i m) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, m), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// Four premultiplied pixels over four others.
inline __m128i Over4(__m128i source, __m128i target) {
    const __m128i zero = _mm_setzero_si128();
    __m128i alpha = _mm_srli_epi32(source, 24);
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i full = _mm_set1_epi16(255);
    const __m128i keepLow = _mm_sub_epi16(full, _mm_unpacklo_epi32(alpha, alpha));
    const __m128i keepHigh = _mm_sub_epi16(full, _mm_unpackhi_epi32(alpha, alpha));
    const __m128i low = ScaleWords(_mm_unpacklo_epi8(target, zero), keepLow);
    const __m128i high = ScaleWords(_mm_unpackhi_epi8(target, zero), keepHigh);
    return _mm_add_epi8(source, _mm_packus_epi16(low, high));
}

inline __m128i Modulate4(__m128i pixels, __m128i factor) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(ScaleWords(_mm_unpacklo_epi8(pixels, zero), factor),
                            ScaleWords(_mm_unpackhi_epi8(pixels, zero), factor));
}

// Four source pixels from `source` onwards, or from `source` backwards (reversed) when
// `step` is -1.
inline __m128i Load4(const std::uint32_t* source, int step) {
    if (step > 0) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    return _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source - 3)),
                             _MM_SHUFFLE(0, 1, 2, 3));
}
#endif

#if defined(NF_WIDE_LANES)
// Pictures of one colour (the vignette over the whole view, the mists) are the frame's most
// blended pixels; where the processor has 256-bit integer lanes they are blended eight at a
// time. Unpacking and packing stay within each 128-bit half, so pixels 0, 1, 4 and 5 share one
// register and 2, 3, 6 and 7 the other.
bool HasWideLanes() {
    return __builtin_cpu_supports("avx2");
}

NF_WIDE inline __m256i ScaleWords8(__m256i x, __m256i m) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, m), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// Blends whole groups of eight pixels of one colour, their alphas read forwards, over the
// target, as BlendColorSpan does; returns how many.
NF_WIDE int BlendColorSpanWide(std::uint32_t* target, const std::uint8_t* alpha, int count,
                               std::uint32_t color, std::uint32_t strength) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const auto channel = [color](int shift) {
        return static_cast<short>((color >> shift) & 0xFFu);
    };
    const short r = channel(16);
    const short g = channel(8);
    const short b = channel(0);
    const __m256i colorWords =
        _mm256_set_epi16(255, r, g, b, 255, r, g, b, 255, r, g, b, 255, r, g, b);
    const __m256i weaken = _mm256_set1_epi16(static_cast<short>(strength));
    const bool black = (color & 0x00FFFFFFu) == 0;
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        // Each pixel's alpha in both words of its own 32-bit lane.
        __m256i a =
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + i)));
        if (strength != 255) a = ScaleWords8(a, weaken);
        a = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        const __m256i low = _mm256_unpacklo_epi32(a, a);
        const __m256i high = _mm256_unpackhi_epi32(a, a);
        auto* at = reinterpret_cast<__m256i*>(target + i);
        const __m256i was = _mm256_loadu_si256(at);
        const __m256i lowKept =
            ScaleWords8(_mm256_unpacklo_epi8(was, zero), _mm256_sub_epi16(full, low));
        const __m256i highKept =
            ScaleWords8(_mm256_unpackhi_epi8(was, zero), _mm256_sub_epi16(full, high));
        const __m256i lowOwn =
            black ? _mm256_and_si256(low, alphaLanes) : ScaleWords8(colorWords, low);
        const __m256i highOwn =
            black ? _mm256_and_si256(high, alphaLanes) : ScaleWords8(colorWords, high);
        _mm256_storeu_si256(at, _mm256_packus_epi16(_mm256_add_epi16(lowOwn, lowKept),
                                                    _mm256_add_epi16(highOwn, highKept)));
    }
    return i;
}
#endif

void FillSpan(std::uint32_t* target, std::uint32_t pixel, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), four);
#endif
    for (; i < count; ++i)
        target[i] = pixel;
}

void CopySpan(std::uint32_t* target, const std::uint32_t* source, int count, int step) {
    if (step > 0) {
        std::memcpy(target, source, static_cast<std::size_t>(count) * 4);
        return;
    }
    for (int i = 0; i < count; ++i)
        target[i] = source[-i];
}

// Blends `count` source pixels, read with `step`, over the target; tinted unless `tint` is
// white and opaque.
void BlendSpan(std::uint32_t* target, const std::uint32_t* source, int count, int step, Rgba tint,
               bool tinted) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i factor =
        _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    for (; i + 4 <= count; i += 4) {
        __m128i pixels = Load4(source + i * step, step);
        if (tinted) pixels = Modulate4(pixels, factor);
        auto* at = reinterpret_cast<__m128i*>(target + i);
        _mm_storeu_si128(at, Over4(pixels, _mm_loadu_si128(at)));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t pixel = source[i * step];
        target[i] = Over(tinted ? Modulate(pixel, tint) : pixel, target[i]);
    }
}

// Blends `count` pixels of one colour (opaque, already tinted), their alphas read with `step`
// and weakened by `strength`, over the target.
void BlendColorSpan(std::uint32_t* target, const std::uint8_t* alpha, int count, int step,
                    std::uint32_t color, std::uint32_t strength) {
    int i = 0;
#if defined(NF_WIDE_LANES)
    if (step > 0 && HasWideLanes()) i = BlendColorSpanWide(target, alpha, count, color, strength);
#endif
#if defined(__SSE2__)
    if (step > 0) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i full = _mm_set1_epi16(255);
        const auto channel = [color](int shift) {
            return static_cast<short>((color >> shift) & 0xFFu);
        };
        const __m128i colorWords = _mm_set_epi16(255, channel(16), channel(8), channel(0), 255,
                                                 channel(16), channel(8), channel(0));
        const __m128i weaken = _mm_set1_epi16(static_cast<short>(strength));
        // Black (a shadow, the vignette) only darkens what is there: its own share is nothing
        // but the alpha it adds, so one multiply a channel does.
        const bool black = (color & 0x00FFFFFFu) == 0;
        const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        for (; i + 4 <= count; i += 4) {
            std::uint32_t four = 0;
            std::memcpy(&four, alpha + i, sizeof four);
            __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
            if (strength != 255) a = ScaleWords(a, weaken);
            const __m128i pairs = _mm_unpacklo_epi16(a, a);
            const __m128i low = _mm_unpacklo_epi32(pairs, pairs);
            const __m128i high = _mm_unpackhi_epi32(pairs, pairs);
            auto* at = reinterpret_cast<__m128i*>(target + i);
            const __m128i was = _mm_loadu_si128(at);
            const __m128i lowKept =
                ScaleWords(_mm_unpacklo_epi8(was, zero), _mm_sub_epi16(full, low));
            const __m128i highKept =
                ScaleWords(_mm_unpackhi_epi8(was, zero), _mm_sub_epi16(full, high));
            const __m128i lowOwn =
                black ? _mm_and_si128(low, alphaLanes) : ScaleWords(colorWords, low);
            const __m128i highOwn =
                black ? _mm_and_si128(high, alphaLanes) : ScaleWords(colorWords, high);
            _mm_storeu_si128(at, _mm_packus_epi16(_mm_add_epi16(lowOwn, lowKept),
                                                  _mm_add_epi16(highOwn, highKept)));
        }
    }
#endif
    for (; i < count; ++i) {
        std::uint32_t a = alpha[i * step];
        if (strength != 255) a = ScaleChannel(a, strength);
        if (a != 0) target[i] = Over(OfAlpha(color, a), target[i]);
    }
}

// Lays one premultiplied pixel over `count` pixels of the target.
void BlendSolidSpan(std::uint32_t* target, std::uint32_t pixel, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel)), zero);
    const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - (pixel >> 24)));
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(target + i);
        const __m128i was = _mm_loadu_si128(at);
        const __m128i low = _mm_add_epi16(source, ScaleWords(_mm_unpacklo_epi8(was, zero), keep));
        const __m128i high = _mm_add_epi16(source, ScaleWords(_mm_unpackhi_epi8(was, zero), keep));
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i)
        target[i] = Over(pixel, target[i]);
}

// A finished row out to the target, past the processor's cache: the frame is not read again
// here, so there is no point fetching it in first or keeping it.
void WriteOut(std::uint32_t* target, const std::uint32_t* row, int count) {
    int i = 0;
#if defined(__SSE2__)
    for (; i < count && reinterpret_cast<std::uintptr_t>(target + i) % 16 != 0; ++i)
        target[i] = row[i];
    for (; i + 4 <= count; i += 4) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(target + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)));
    }
#endif
    std::memcpy(target + i, row + i, static_cast<std::size_t>(count - i) * sizeof(std::uint32_t));
}

// False when drawing would leave every pixel as it is.
bool Shows(const SoftwarePicture& picture, const Placement& p) {
    return p.tint.a != 0 && picture.Width() != 0 && p.width > 0 && p.height > 0;
}

// True when `p` puts the picture unturned at its own size, copied pixel for pixel with its
// corner at the canvas pixel (`left`, `top`).
bool AtOwnSize(const SoftwarePicture& picture, const Placement& p, int& left, int& top) {
    if (std::abs(p.width - picture.Width()) >= 0.5f ||
        std::abs(p.height - picture.Height()) >= 0.5f ||
        std::abs(std::remainder(p.angle, 360.0f)) >= 1e-3f) {
        return false;
    }
    left = static_cast<int>(std::lround(p.x + (p.width - picture.Width()) * 0.5f));
    top = static_cast<int>(std::lround(p.y + (p.height - picture.Height()) * 0.5f));
    return true;
}

// The tint as a factor for premultiplied pixels: the colour's channels carry its alpha too.
Rgba PremultipliedTint(Rgba tint) {
    const auto times = [&](std::uint8_t c) {
        return static_cast<std::uint8_t>((c * tint.a + 127) / 255);
    };
    return {times(tint.r), times(tint.g), times(tint.b), tint.a};
}

}  // namespace

void FillOver(std::uint32_t* pixels, int pitch, int x, int y, int width, int height, Rgba color) {
    if (color.a == 0 || width <= 0 || height <= 0) return;
    const std::uint32_t pixel =
        OfAlpha((std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b, color.a);
    for (int row = y; row < y + height; ++row) {
        auto* target = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                                        static_cast<std::ptrdiff_t>(row) * pitch) +
                       x;
        if (color.a == 255) {
            FillSpan(target, pixel, width);
        } else {
            BlendSolidSpan(target, pixel, width);
        }
    }
}

void FillOverMasked(std::uint32_t* pixels, int pitch, int x, int y, int width, int height,
                    const std::uint8_t* mask, int maskPitch, Rgba color) {
    if (color.a == 0 || width <= 0 || height <= 0) return;
    const std::uint32_t opaque =
        0xFF000000u | (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
    for (int row = 0; row < height; ++row) {
        auto* target =
            reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                             static_cast<std::ptrdiff_t>(y + row) * pitch) +
            x;
        BlendColorSpan(target, mask + static_cast<std::ptrdiff_t>(row) * maskPitch, width, 1,
                       opaque, color.a);
    }
}

void SoftwareCanvas::Begin(std::uint32_t* pixels, int width, int height, int pitch, Rgba clear) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    const std::uint32_t pixel = (std::uint32_t{clear.a} << 24) | (std::uint32_t{clear.r} << 16) |
                                (std::uint32_t{clear.g} << 8) | clear.b;
    // One cleared row, copied onto every row: a block copy is far quicker than a fill of
    // four-byte values.
    clearRow_.assign(static_cast<std::size_t>(std::max(width, 0)), pixel);
    band_.resize(clearRow_.size() * kBandRows);
    queued_.clear();
}

void SoftwareCanvas::Begin(SDL_Surface& surface, Rgba clear) {
    Begin(static_cast<std::uint32_t*>(surface.pixels), surface.w, surface.h, surface.pitch, clear);
}

void SoftwareCanvas::Draw(const SoftwarePicture& picture, const Placement& p) {
    if (Shows(picture, p)) queued_.push_back({&picture, p});
}

void SoftwareCanvas::Finish() {
    clipLeft_ = 0;
    clipRight_ = width_;
    for (int bandTop = 0; bandTop < height_; bandTop += kBandRows) {
        const int bandEnd = std::min(height_, bandTop + kBandRows);
        bandTop_ = bandTop;
        // Whatever lies under the last picture that hides the whole band (the far plane,
        // mostly) would only be painted over, the clear included.
        auto first = queued_.end();
        while (first != queued_.begin() &&
               !Covers(*(first - 1)->picture, (first - 1)->placement, bandTop, bandEnd)) {
            --first;
        }
        if (first == queued_.begin()) {
            for (int y = bandTop; y < bandEnd; ++y)
                std::memcpy(BandRow(y), clearRow_.data(), clearRow_.size() * sizeof(std::uint32_t));
        } else {
            --first;
        }
        for (auto queued = first; queued != queued_.end(); ++queued)
            Compose(*queued->picture, queued->placement, bandTop, bandEnd);
        for (int y = bandTop; y < bandEnd; ++y)
            WriteOut(RowOf(y), BandRow(y), width_);
    }
#if defined(__SSE2__)
    _mm_sfence();
#endif
    queued_.clear();
}

void SoftwareCanvas::DrawOver(SDL_Surface& surface, const SoftwarePicture& picture,
                              const Placement& placement, int clipX, int clipY, int clipWidth,
                              int clipHeight) {
    if (!Shows(picture, placement) || clipWidth <= 0 || clipHeight <= 0) return;
    pixels_ = static_cast<std::uint32_t*>(surface.pixels);
    width_ = surface.w;
    height_ = surface.h;
    pitch_ = surface.pitch;
    clipLeft_ = std::max(0, clipX);
    clipRight_ = std::min(width_, clipX + clipWidth);
    over_ = true;
    Compose(picture, placement, std::max(0, clipY), std::min(height_, clipY + clipHeight));
    over_ = false;
}

bool SoftwareCanvas::Covers(const SoftwarePicture& picture, const Placement& p, int bandTop,
                            int bandEnd) const {
    // Only a picture copied at its own size: a stretched one fades out at its edges.
    int left = 0;
    int top = 0;
    return picture.Opaque() && p.tint.a == 255 && AtOwnSize(picture, p, left, top) && left <= 0 &&
           top <= bandTop && left + picture.Width() >= width_ && top + picture.Height() >= bandEnd;
}

void SoftwareCanvas::Compose(const SoftwarePicture& picture, const Placement& p, int bandTop,
                             int bandEnd) {
    int left = 0;
    int top = 0;
    if (AtOwnSize(picture, p, left, top)) {
        DrawAtOwnSize(picture, left, top, p, bandTop, bandEnd);
        return;
    }
    DrawSampled(picture, p, bandTop, bandEnd);
}

void SoftwareCanvas::DrawAtOwnSize(const SoftwarePicture& picture, int left, int top,
                                   const Placement& p, int bandTop, int bandEnd) {
    const int w = picture.Width();
    const int h = picture.Height();
    const int firstRow = std::max(bandTop, top);
    const int endRow = std::min(bandEnd, top + h);
    if (firstRow >= endRow) return;
    const bool tinted = p.tint != Rgba{255, 255, 255, 255};
    const Rgba factor = PremultipliedTint(p.tint);
    const int step = p.mirrorX ? -1 : 1;
    const bool oneColor = picture.OneColor();
    // A one-colour picture's colour, tinted.
    const std::uint32_t c = picture.Color();
    const std::uint32_t color = 0xFF000000u | (ScaleChannel((c >> 16) & 0xFFu, p.tint.r) << 16) |
                                (ScaleChannel((c >> 8) & 0xFFu, p.tint.g) << 8) |
                                ScaleChannel(c & 0xFFu, p.tint.b);
    for (int y = firstRow; y < endRow; ++y) {
        const int row = p.mirrorY ? h - 1 - (y - top) : y - top;
        const std::uint8_t* alpha = oneColor ? picture.AlphaRow(row) : nullptr;
        std::uint32_t* target = BandRow(y);
        // Read once: the stores into the band could, for all the compiler knows, change it.
        const SoftwarePicture::Run* const runsEnd = picture.RunsEnd(row);
        for (const auto* run = picture.RunsBegin(row); run != runsEnd; ++run) {
            // The run's columns land on [from, to) of the canvas; mirrored, right to left.
            int from = p.mirrorX ? left + w - run->start - run->length : left + run->start;
            int to = from + run->length;
            const int clippedFrom = std::max(from, clipLeft_);
            const int clippedTo = std::min(to, clipRight_);
            if (clippedFrom >= clippedTo) continue;
            // The source column drawn at canvas column `clippedFrom`.
            const int column = p.mirrorX ? left + w - 1 - clippedFrom : clippedFrom - left;
            const int count = clippedTo - clippedFrom;
            if (oneColor && run->opaque && p.tint.a == 255) {
                FillSpan(target + clippedFrom, color, count);
            } else if (oneColor) {
                BlendColorSpan(target + clippedFrom, alpha + column, count, step, color, p.tint.a);
            } else if (run->solid && !tinted) {
                FillSpan(target + clippedFrom, run->color, count);
            } else if (run->solid) {
                BlendSolidSpan(target + clippedFrom, Modulate(run->color, factor), count);
            } else {
                // The run's pixel for source column `column`.
                const std::uint32_t* source = picture.Pixels(*run) + (column - run->start);
                if (run->opaque && !tinted) {
                    CopySpan(target + clippedFrom, source, count, step);
                } else {
                    BlendSpan(target + clippedFrom, source, count, step, factor, tinted);
                }
            }
        }
    }
}

void SoftwareCanvas::DrawSampled(const SoftwarePicture& picture, const Placement& p, int bandTop,
                                 int bandEnd) {
    const int w = picture.Width();
    const int h = picture.Height();
    const float radians = p.angle * 3.14159265358979f / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float centerX = p.x + p.width * 0.5f;
    const float centerY = p.y + p.height * 0.5f;
    // The turned box's reach on the canvas, a pixel wider for the fading edge.
    const float reachX = (std::abs(cosine) * p.width + std::abs(sine) * p.height) * 0.5f + 1;
    const float reachY = (std::abs(sine) * p.width + std::abs(cosine) * p.height) * 0.5f + 1;
    const int firstX = std::max(clipLeft_, static_cast<int>(std::floor(centerX - reachX)));
    const int endX = std::min(clipRight_, static_cast<int>(std::ceil(centerX + reachX)));
    const int firstY = std::max(bandTop, static_cast<int>(std::floor(centerY - reachY)));
    const int endY = std::min(bandEnd, static_cast<int>(std::ceil(centerY + reachY)));
    if (firstX >= endX || firstY >= endY) return;

    // Canvas to picture: undo the turn, the mirroring and the stretch. A canvas pixel's middle
    // maps to a point in the picture's pixels; its four neighbours are blended by distance.
    const float scaleX = (p.mirrorX ? -1.0f : 1.0f) * static_cast<float>(w) / p.width;
    const float scaleY = (p.mirrorY ? -1.0f : 1.0f) * static_cast<float>(h) / p.height;
    const float stepXx = cosine * scaleX;  // picture x per canvas x
    const float stepXy = -sine * scaleY;   // picture y per canvas x
    const float stepYx = sine * scaleX;    // picture x per canvas y
    const float stepYy = cosine * scaleY;  // picture y per canvas y
    const bool tinted = p.tint != Rgba{255, 255, 255, 255};
    const Rgba factor = PremultipliedTint(p.tint);
    const auto tap = [&](int x, int y) -> std::uint32_t {
        return x >= 0 && x < w && y >= 0 && y < h ? picture.At(x, y) : 0;
    };
    for (int y = firstY; y < endY; ++y) {
        const float dx = firstX + 0.5f - centerX;
        const float dy = y + 0.5f - centerY;
        // Picture coordinates of the row's first pixel, shifted by half a pixel so that the
        // integer part names the upper-left of the four neighbours.
        float u = dx * stepXx + dy * stepYx + w * 0.5f - 0.5f;
        float v = dx * stepXy + dy * stepYy + h * 0.5f - 0.5f;
        std::uint32_t* target = BandRow(y);
        for (int x = firstX; x < endX; ++x, u += stepXx, v += stepXy) {
            if (!(u > -1.0f && u < static_cast<float>(w) && v > -1.0f &&
                  v < static_cast<float>(h))) {
                continue;
            }
            const float floorU = std::floor(u);
            const float floorV = std::floor(v);
            const int x0 = static_cast<int>(floorU);
            const int y0 = static_cast<int>(floorV);
            const auto fx = static_cast<std::uint32_t>((u - floorU) * 256.0f);
            const auto fy = static_cast<std::uint32_t>((v - floorV) * 256.0f);
            const std::uint32_t upper = Lerp(tap(x0, y0), tap(x0 + 1, y0), fx);
            const std::uint32_t lower = Lerp(tap(x0, y0 + 1), tap(x0 + 1, y0 + 1), fx);
            std::uint32_t pixel = Lerp(upper, lower, fy);
            if (tinted) pixel = Modulate(pixel, factor);
            if (pixel >> 24) target[x] = Over(pixel, target[x]);
        }
    }
}

}  // namespace nf
