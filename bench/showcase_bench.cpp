#include <benchmark/benchmark.h>

#include "app/Showcase.h"
#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace {

nf::WorldOptions QuietOptions() {
    nf::WorldOptions options;
    options.consoleLog = false;
    options.assetsRoot = NINEFOLD_ASSETS_DIR;
    options.randomSeed = 1;
    return options;
}

// One frame of the showcase, a sixtieth of a second: the update and physics share alone (no
// backend draws) or with the frame drawn offscreen at the window's size.
void ShowcaseFrame(benchmark::State& state, bool draw) {
    nf::World world(QuietOptions());
    nf::InstallEngine(world);
    nf::RenderSystem& render = world.Service<nf::RenderSystem>();
    if (draw) {
        render.UseOffscreen(540, 960);
    } else {
        render.UseNone(540, 960);
    }
    if (!ninefold::app::LoadShowcase(world, "en")) {
        state.SkipWithError("the showcase could not be loaded");
        return;
    }
    for (int i = 0; i < 60; ++i)
        world.Step(1.0f / 60);  // warm caches and rasterise sprites
    for (auto _ : state)
        world.Step(1.0f / 60);
    // Elapsed seconds over thousandths of the frames run: milliseconds per frame.
    state.counters["ms_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ShowcaseUpdateAndPhysics(benchmark::State& state) {
    ShowcaseFrame(state, false);
}
void BM_ShowcaseFrameDrawnOffscreen(benchmark::State& state) {
    ShowcaseFrame(state, true);
}

BENCHMARK(BM_ShowcaseUpdateAndPhysics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowcaseFrameDrawnOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace
