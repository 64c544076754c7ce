// Drawing a busy screen on the offscreen backend: 300 sprites of the real art at the reference
// resolution 1080x1920, the way a headless screenshot or a software-rendered phone draws it.
// The time column is one frame's drawing (clear, sort, cull, draw), in milliseconds.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr int kSprites = 300;

// A level screen's mix: mostly small pick-ups and the character, a platform every few.
void BuildScreen(nf::World& world, bool mirrored) {
    auto camera = world.CreateObject("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<nf::Camera>();
    static const char* const kArt[] = {"platform_first", "soul_wisp", "soul_wisp", "imp",
                                       "soul_wisp"};
    auto& library = world.Service<nf::SpriteLibrary>();
    nf::Pcg32 random(7, 1);
    for (int i = 0; i < kSprites; ++i) {
        auto object = world.CreateObject("sprite");
        const float x = nf::UnitFloat(random.Next()) * 8.0f - 4.0f;
        const float y = nf::UnitFloat(random.Next()) * 15.0f - 7.5f;
        object->GetTransform().SetPosition({x, y, 0});
        auto renderer = object->AddComponent<nf::SpriteRenderer>();
        renderer->SetSprite(library.Load(kArt[i % 5]));
        renderer->SetSortingOrder(i % 3);
        renderer->SetFlipX(mirrored && i % 2 == 1);
    }
}

void RenderFrame(benchmark::State& state, bool mirrored) {
    nf::WorldOptions options;
    options.consoleLog = false;
    options.assetsRoot = NINEFOLD_ASSETS_DIR;
    nf::World world(options);
    auto& render = world.Service<nf::RenderSystem>();
    if (!render.UseOffscreen(1080, 1920)) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    BuildScreen(world, mirrored);
    render.Render();  // rasterises the art once, as the first frame of a run does
    for (auto _ : state) {
        render.Render();
    }
    if (render.DrawnLastFrame() != kSprites) state.SkipWithError("not every sprite was drawn");
}

void BM_Render300SpritesOffscreen(benchmark::State& state) {
    RenderFrame(state, false);
}
BENCHMARK(BM_Render300SpritesOffscreen)->Unit(benchmark::kMillisecond);

// Half of them mirrored, which takes the software renderer off its plain scaled-copy path.
void BM_Render300SpritesOffscreenHalfMirrored(benchmark::State& state) {
    RenderFrame(state, true);
}
BENCHMARK(BM_Render300SpritesOffscreenHalfMirrored)->Unit(benchmark::kMillisecond);

}  // namespace
