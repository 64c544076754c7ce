#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/CommandLine.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "game/core/EventSystemSO.h"
#include "game/core/RegisterGameTypes.h"

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A long stall (a debugger, a dragged window) must not turn into a burst of physics steps.
constexpr float kLongestFrame = 0.1f;

int RunHeadless(nf::World& world, int frames) {
    const int count = frames < 0 ? 60 : frames;
    for (int i = 0; i < count; ++i)
        world.Step(kHeadlessFrame);
    world.GetLog().Info("Ran {0} frames headless ({1:.2f} s of game time)", count,
                        world.GetTime().GameTime());
    return 0;
}

int RunWindow(nf::World& world, int frames) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        world.GetLog().Warning("No display ({0}); running headless", SDL_GetError());
        return RunHeadless(world, frames);
    }
    SDL_Window* window =
        SDL_CreateWindow("Ninefold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                         kWindowHeight, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        world.GetLog().Error("Cannot open the game window: {0}", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    for (int frame = 0; running && (frames < 0 || frame < frames); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) running = false;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float seconds = static_cast<float>((now - last) / frequency);
        last = now;
        world.Step(std::min(seconds, kLongestFrame));
        // The First circle's night-blue until the scene draws itself.
        SDL_SetRenderDrawColor(renderer, 0x2B, 0x34, 0x40, 0xFF);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto line = ninefold::app::ParseCommandLine({argv + 1, argv + argc}, error);
    if (!line) {
        std::fprintf(stderr, "ninefold: %s\n%s", error.c_str(), ninefold::app::Usage());
        return 2;
    }
    if (line->help) {
        std::fputs(ninefold::app::Usage(), stdout);
        return 0;
    }
    nf::WorldOptions options;
    options.assetsRoot = line->assetsDir.empty() ? NINEFOLD_ASSETS_DIR : line->assetsDir;
    options.dataRoot = nf::DataFolder::DefaultRoot(line->dataDir);
    nf::World world(options);
    ninefold::RegisterGameTypes(world.Types());
    if (!world.GetAssets().Load<ninefold::EventSystemSO>("EventSystemSO")) {
        world.GetLog().Error("The game's content could not be read from {0}", options.assetsRoot);
        return 1;
    }
    world.GetLog().Info("Ninefold is running; progress is kept in {0}", options.dataRoot);
    return line->headless ? RunHeadless(world, line->frames) : RunWindow(world, line->frames);
}
