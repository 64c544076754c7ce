// The backdrop of a run drawn by the software canvas at 540x960, one plane at a time and all
// together, the way the offscreen and software-window frames draw it: the far and middle planes
// as two tiles straddling the screen, the animated near plane likewise, the vignette over the
// whole view. The time column is one frame of composing (clear included), in milliseconds.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/SpriteLibrary.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kPixelsPerUnit = 60;

struct Plane {
    const char* sprite;
    bool tiled;  // two tiles, one above the other, straddling the screen
};
const Plane kPlanes[] = {{"backdrop/first_far", true},
                         {"backdrop/first_middle", true},
                         {"backdrop/first_near_0", true},
                         {"backdrop/vignette", false}};

void BM_BackdropInSoftware(benchmark::State& state) {
    nf::WorldOptions options;
    options.consoleLog = false;
    options.assetsRoot = NINEFOLD_ASSETS_DIR;
    nf::World world(options);
    auto& library = world.Service<nf::SpriteLibrary>();
    const int only = static_cast<int>(state.range(0));
    std::vector<nf::SoftwarePicture> pictures;
    std::vector<bool> tiled;
    for (int i = 0; i < 4; ++i) {
        if (only >= 0 && only != i) continue;
        auto sprite = library.Load(kPlanes[i].sprite);
        SDL_Surface* pixels = sprite->Pixels(kPixelsPerUnit, world.GetLog());
        if (!pixels) {
            state.SkipWithError("the backdrop could not be rasterised");
            return;
        }
        pictures.emplace_back(*pixels);
        tiled.push_back(kPlanes[i].tiled);
    }
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(kWidth) * kHeight);
    nf::SoftwareCanvas canvas;
    float scroll = 0;
    for (auto _ : state) {
        canvas.Begin(frame.data(), kWidth, kHeight, kWidth * 4, {43, 52, 64, 255});
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const auto& picture = pictures[i];
            const float w = static_cast<float>(picture.Width());
            const float h = static_cast<float>(picture.Height());
            const float x = (kWidth - w) * 0.5f;
            if (!tiled[i]) {
                canvas.Draw(picture, {0, 0, kWidth, kHeight});
                continue;
            }
            // A plane scrolled part way, so both of its tiles show.
            const float top = -h * 0.4f + scroll;
            canvas.Draw(picture, {x, top, w, h});
            canvas.Draw(picture, {x, top - h, w, h});
        }
        canvas.Finish();
        benchmark::DoNotOptimize(frame.data());
        scroll = scroll > 100 ? 0 : scroll + 0.5f;
    }
}
BENCHMARK(BM_BackdropInSoftware)
    ->ArgName("plane")
    ->Arg(-1)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
