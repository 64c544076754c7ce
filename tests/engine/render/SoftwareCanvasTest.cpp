#include "engine/render/SoftwareCanvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace nf::test {
namespace {

// Straight (not premultiplied) colours, as SDL surfaces hold them.
struct Straight {
    int r, g, b, a;
};

// A picture of w x h whose pixels come from `at(x, y)`, in the byte order the picture loaders
// hand over (RGBA in memory), so the conversion is part of what is tested.
template <typename At>
SurfacePtr MakeSurface(int w, int h, At at) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const Straight c = at(x, y);
            row[x * 4 + 0] = static_cast<std::uint8_t>(c.r);
            row[x * 4 + 1] = static_cast<std::uint8_t>(c.g);
            row[x * 4 + 2] = static_cast<std::uint8_t>(c.b);
            row[x * 4 + 3] = static_cast<std::uint8_t>(c.a);
        }
    }
    return surface;
}

// A picture taller than a band, with opaque, see-through and transparent parts and, every
// fourth row, a long stretch of one colour; elsewhere no two pixels alike, so a misplaced or
// mirrored pixel shows.
Straight Patterned(int x, int y) {
    if (y % 4 == 1 && x >= 8) return {90, 60, 200, 255};
    const int a = x % 5 == 0 ? 0 : (y % 3 == 0 ? 255 : 40 + (x * 7 + y * 3) % 200);
    return {(x * 37) % 256, (y * 11) % 256, (x * y) % 256, a};
}

constexpr int kWidth = 50;
constexpr int kHeight = 90;
constexpr Rgba kClear{20, 30, 40, 255};

class Frame {
public:
    Frame() : pixels_(static_cast<std::size_t>(kWidth) * kHeight, 0xDEADBEEF) {}
    void Draw(const SoftwarePicture& picture, const Placement& placement) {
        canvas_.Begin(pixels_.data(), kWidth, kHeight, kWidth * 4, kClear);
        canvas_.Draw(picture, placement);
        canvas_.Finish();
    }
    // True when no pixel let the clear colour's alpha through: the frame stays opaque.
    bool Opaque() const {
        return std::all_of(pixels_.begin(), pixels_.end(),
                           [](std::uint32_t p) { return (p >> 24) == 255; });
    }
    // The channels of pixel (x, y), r g b.
    std::vector<int> At(int x, int y) const {
        const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * kWidth + x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }

private:
    std::vector<std::uint32_t> pixels_;
    SoftwareCanvas canvas_;
};

// What a straight colour tinted and laid over the clear colour must give, worked out in floats.
std::vector<int> Expected(Straight c, Rgba tint) {
    const double a = c.a / 255.0 * tint.a / 255.0;
    const auto mix = [&](int channel, int tinted, int under) {
        return static_cast<int>(std::lround(channel * (tinted / 255.0) * a + under * (1 - a)));
    };
    return {mix(c.r, tint.r, kClear.r), mix(c.g, tint.g, kClear.g), mix(c.b, tint.b, kClear.b)};
}

void ExpectNear(const std::vector<int>& actual, const std::vector<int>& expected,
                const std::string& where) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 2) << where << " channel " << i;
}

struct OwnSizeCase {
    const char* name;
    int left, top;
    bool mirrorX, mirrorY;
    Rgba tint;
};

class OwnSize : public ::testing::TestWithParam<OwnSizeCase> {};

// At its own size a picture lands pixel for pixel, cut off at every edge of the canvas,
// mirrored and tinted as asked, and across the seams between the bands it is composed in.
TEST_P(OwnSize, EveryPixelLandsWhereThePlacementPutsIt) {
    const OwnSizeCase& c = GetParam();
    constexpr int w = 30;
    constexpr int h = 70;
    const SurfacePtr surface = MakeSurface(w, h, Patterned);
    const SoftwarePicture picture(*surface);
    Frame frame;
    frame.Draw(picture, {static_cast<float>(c.left) + 0.3f, static_cast<float>(c.top) - 0.2f, w, h,
                         0, c.mirrorX, c.mirrorY, c.tint});
    EXPECT_TRUE(frame.Opaque());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int px = x - c.left;
            const int py = y - c.top;
            const bool inside = px >= 0 && px < w && py >= 0 && py < h;
            const Straight source =
                inside ? Patterned(c.mirrorX ? w - 1 - px : px, c.mirrorY ? h - 1 - py : py)
                       : Straight{0, 0, 0, 0};
            ExpectNear(frame.At(x, y), Expected(source, c.tint),
                       "at " + std::to_string(x) + "," + std::to_string(y));
            if (HasFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnSize,
    ::testing::Values(
        OwnSizeCase{"inside", 5, 7, false, false, {255, 255, 255, 255}},
        OwnSizeCase{"past_the_top_left", -12, -20, false, false, {255, 255, 255, 255}},
        OwnSizeCase{"past_the_bottom_right", 35, 50, false, false, {255, 255, 255, 255}},
        OwnSizeCase{"mirrored_sideways", -4, 3, true, false, {255, 255, 255, 255}},
        OwnSizeCase{"mirrored_upside_down", 30, 33, false, true, {255, 255, 255, 255}},
        OwnSizeCase{"tinted_and_faded", 10, 10, true, true, {255, 128, 64, 160}}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture of one colour in varying strength (an ember glow, a black shadow) keeps a byte a
// pixel and draws the same as the colour at each pixel's alpha; a single pixel of another colour
// keeps the full picture.
TEST(SoftwarePicture, OneColourInVaryingStrengthIsHeldAsAlphaAndDrawsTheSame) {
    for (const Straight color : {Straight{200, 90, 30, 0}, Straight{0, 0, 0, 0}}) {
        const auto shade = [color](int x, int y) {
            return Straight{color.r, color.g, color.b, (x * 9 + y * 5) % 256};
        };
        const SurfacePtr oneColour = MakeSurface(40, 40, shade);
        const SurfacePtr twoColours = MakeSurface(40, 40, [&](int x, int y) {
            return x == 39 && y == 39 ? Straight{0, 255, 0, 255} : shade(x, y);
        });
        const SoftwarePicture alphaOnly(*oneColour);
        const SoftwarePicture full(*twoColours);
        EXPECT_TRUE(alphaOnly.OneColor());
        EXPECT_FALSE(full.OneColor());
        EXPECT_LT(alphaOnly.Bytes() * 2, full.Bytes());

        for (const Rgba tint : {Rgba{255, 255, 255, 255}, Rgba{100, 255, 200, 90}}) {
            Frame frame;
            frame.Draw(alphaOnly, {3, 4, 40, 40, 0, false, false, tint});
            EXPECT_TRUE(frame.Opaque());
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 40; ++x) {
                    ExpectNear(frame.At(x + 3, y + 4), Expected(shade(x, y), tint),
                               "at " + std::to_string(x) + "," + std::to_string(y));
                    if (HasFailure()) return;
                }
            }
        }
    }
}

// Left half red, right half blue, opaque.
Straight Halves(int x, int /*y*/) {
    return x < 10 ? Straight{255, 0, 0, 255} : Straight{0, 0, 255, 255};
}

struct SampledCase {
    const char* name;
    float angle;
    bool mirrorX;
    // Where the red half must end up, as a point in the 40x40 box around the canvas point
    // (20, 20), and where the blue half must.
    int redX, redY, blueX, blueY;
};

class Sampled : public ::testing::TestWithParam<SampledCase> {};

// Stretched, turned clockwise on the screen and mirrored before turning, the way the renderer
// on a graphics card places pictures.
TEST_P(Sampled, ThePictureIsStretchedTurnedAndMirroredAboutTheBoxsMiddle) {
    const SampledCase& c = GetParam();
    const SurfacePtr surface = MakeSurface(20, 20, Halves);
    const SoftwarePicture picture(*surface);
    Frame frame;
    frame.Draw(picture, {0, 0, 40, 40, c.angle, c.mirrorX, false, {255, 255, 255, 255}});
    EXPECT_TRUE(frame.Opaque());
    EXPECT_EQ(frame.At(c.redX, c.redY), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(frame.At(c.blueX, c.blueY), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(frame.At(45, 60), (std::vector<int>{kClear.r, kClear.g, kClear.b}))
        << "nothing outside the box";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sampled,
    ::testing::Values(SampledCase{"stretched", 0, false, 5, 20, 35, 20},
                      SampledCase{"mirrored", 0, true, 35, 20, 5, 20},
                      SampledCase{"quarter_turn_clockwise", 90, false, 20, 5, 20, 35},
                      SampledCase{"quarter_turn_back", -90, false, 20, 35, 20, 5},
                      SampledCase{"half_turn", 180, false, 35, 20, 5, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// Later pictures cover earlier ones, also where both are composed in the same band.
TEST(SoftwareCanvas, PicturesAreLaidOverEachOtherInTheOrderTheyAreDrawn) {
    const SurfacePtr red = MakeSurface(10, 10, [](int, int) { return Straight{255, 0, 0, 255}; });
    const SurfacePtr glass = MakeSurface(10, 10, [](int, int) { return Straight{0, 0, 255, 128}; });
    const SoftwarePicture under(*red);
    const SoftwarePicture over(*glass);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    SoftwareCanvas canvas;
    canvas.Begin(pixels.data(), kWidth, kHeight, kWidth * 4, kClear);
    canvas.Draw(under, {0, 28, 10, 10});
    canvas.Draw(over, {5, 28, 10, 10});
    canvas.Finish();
    const auto channels = [&](int x, int y) {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * kWidth + x];
        return std::vector<int>{static_cast<int>((p >> 16) & 0xFF),
                                static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    };
    EXPECT_EQ(channels(2, 30), (std::vector<int>{255, 0, 0}));
    ExpectNear(channels(7, 35), {127, 0, 128}, "half blue over red");
    ExpectNear(channels(12, 33), Expected({0, 0, 255, 128}, {255, 255, 255, 255}),
               "half blue over the clear colour");
}

// A band hidden whole by an opaque picture is composed from that picture up; a band it only
// reaches into, or a faded picture, still shows what lies under it.
TEST(SoftwareCanvas, AnOpaquePictureHidesWhatIsUnderItOnlyWhereItCoversAWholeBand) {
    const SurfacePtr red = MakeSurface(kWidth, kHeight, [](int, int) {
        return Straight{255, 0, 0, 255};
    });
    const SurfacePtr green = MakeSurface(60, 40, [](int, int) { return Straight{0, 255, 0, 255}; });
    const SurfacePtr glass = MakeSurface(10, 10, [](int, int) { return Straight{0, 0, 255, 128}; });
    const SoftwarePicture under(*red);
    const SoftwarePicture cover(*green);
    const SoftwarePicture over(*glass);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    const auto channels = [&](int x, int y) {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * kWidth + x];
        return std::vector<int>{static_cast<int>((p >> 16) & 0xFF),
                                static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    };
    SoftwareCanvas canvas;
    for (const std::uint8_t fade : {255, 128}) {
        SCOPED_TRACE(fade);
        canvas.Begin(pixels.data(), kWidth, kHeight, kWidth * 4, kClear);
        canvas.Draw(under, {0, 0, kWidth, kHeight});
        // Rows 0 to 39 across the frame and beyond: the first band whole, the second in part.
        canvas.Draw(cover, {-5, 0, 60, 40, 0, true, false, {255, 255, 255, fade}});
        canvas.Draw(over, {20, 5, 10, 10});
        canvas.Finish();
        const std::vector<int> covered =
            fade == 255 ? std::vector<int>{0, 255, 0} : std::vector<int>{127, 128, 0};
        ExpectNear(channels(2, 2), covered, "the first band");
        ExpectNear(channels(2, 35), covered, "the covered rows of the second band");
        EXPECT_EQ(channels(2, 45), (std::vector<int>{255, 0, 0})) << "the rest of the second band";
        ExpectNear(channels(25, 10), {covered[0] / 2, covered[1] / 2, 128},
                   "a picture drawn over the cover");
    }
    canvas.Begin(pixels.data(), kWidth, kHeight, kWidth * 4, kClear);
    canvas.Draw(cover, {-5, 0, 60, 40});
    canvas.Finish();
    EXPECT_EQ(channels(2, 35), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(channels(2, 45), (std::vector<int>{kClear.r, kClear.g, kClear.b}))
        << "cleared where the cover ends";
}

// A flat colour laid over a box of pixels, plain and through a mask of coverage, blends as a
// picture of that colour would, and touches nothing outside the box.
TEST(FillOver, AColourIsLaidOverABoxPlainOrThroughAMask) {
    constexpr int w = 13;
    constexpr int h = 5;
    const Rgba color{250, 100, 20, 140};
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < mask.size(); ++i)
        mask[i] = static_cast<std::uint8_t>(i * 37 % 256);
    for (const bool masked : {false, true}) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight,
                                          0xFF141E28);  // the clear colour
        if (masked) {
            FillOverMasked(pixels.data(), kWidth * 4, 3, 2, w, h, mask.data(), w, color);
        } else {
            FillOver(pixels.data(), kWidth * 4, 3, 2, w, h, color);
        }
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool inside = x >= 3 && x < 3 + w && y >= 2 && y < 2 + h;
                const int coverage = !inside ? 0 : masked ? mask[(y - 2) * w + (x - 3)] : 255;
                const std::uint32_t p = pixels[static_cast<std::size_t>(y) * kWidth + x];
                EXPECT_EQ(p >> 24, 255u);
                ExpectNear(
                    {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                     static_cast<int>(p & 0xFF)},
                    Expected({color.r, color.g, color.b, coverage}, {255, 255, 255, color.a}),
                    (masked ? "masked at " : "plain at ") + std::to_string(x) + "," +
                        std::to_string(y));
                if (HasFailure()) return;
            }
        }
    }
}

// Laid over a finished frame, a picture blends into what is there and only inside the clip.
TEST(SoftwareCanvas, DrawingOverAFrameKeepsToTheClip) {
    const SurfacePtr red = MakeSurface(20, 20, [](int, int) { return Straight{255, 0, 0, 128}; });
    const SoftwarePicture picture(*red);
    SurfacePtr frame(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(frame.get(), nullptr, 0xFF141E28);
    SoftwareCanvas canvas;
    canvas.DrawOver(*frame, picture, {0, 0, 20, 20}, 5, 5, 10, 100);
    const auto channels = [&](int x, int y) {
        const std::uint32_t p =
            static_cast<const std::uint32_t*>(frame->pixels)[y * (frame->pitch / 4) + x];
        return std::vector<int>{static_cast<int>((p >> 16) & 0xFF),
                                static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    };
    ExpectNear(channels(7, 7), Expected({255, 0, 0, 128}, {255, 255, 255, 255}), "inside the clip");
    EXPECT_EQ(channels(2, 7), (std::vector<int>{kClear.r, kClear.g, kClear.b})) << "left of it";
    EXPECT_EQ(channels(17, 7), (std::vector<int>{kClear.r, kClear.g, kClear.b})) << "right of it";
    EXPECT_EQ(channels(7, 2), (std::vector<int>{kClear.r, kClear.g, kClear.b})) << "above it";
    EXPECT_EQ(channels(7, 25), (std::vector<int>{kClear.r, kClear.g, kClear.b}))
        << "below the picture";
}

}  // namespace
}  // namespace nf::test
