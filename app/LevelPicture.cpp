#include "app/LevelPicture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/level/Layer.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelListSO.h"

namespace ninefold::app {

namespace {

// The climb is as fast as a brisk run, so streaming meets every layer the way play does.
constexpr float kClimbSpeed = 8.0f;  // world units per second
constexpr float kFrame = 1.0f / 60.0f;
// The picture shows the 9 units the phone shows across, with a little room on each side.
constexpr float kPictureWidth = 10.0f;  // world units
constexpr float kMargin = 1.0f;         // world units above and below the level
constexpr float kPixelsPerUnit = 48.0f;
// SDL's software surfaces stay well-behaved up to this height; taller levels are scaled down.
constexpr int kMaxPixelHeight = 16000;

struct Span {
    float bottom;
    float top;
};

// Every layer made, bottom to top: the switched-off ones and the active ones.
std::vector<nf::Ref<Layer>> MadeLayers(const LevelGenerator& generator) {
    std::vector<nf::Ref<Layer>> layers(generator.DisabledLayers().begin(),
                                       generator.DisabledLayers().end());
    std::vector<nf::Ref<Layer>> active;
    for (const auto& layer : generator.CreatedLayers())
        active.push_back(layer);
    layers.insert(layers.end(), active.rbegin(), active.rend());
    std::erase_if(layers, [](const nf::Ref<Layer>& layer) { return !layer; });
    return layers;
}

bool AboveTop(const LevelGenerator& generator, float y) {
    const auto& top =
        generator.CreatedLayers().IsEmpty() ? nf::Ref<Layer>() : generator.CreatedLayers().First();
    return !top || y > top->GetTransform().Position().y + top->HalfLayerHeight();
}

Span SpanOf(const Layer& layer) {
    const float y = layer.GetTransform().Position().y;
    return {y - layer.HalfLayerHeight(), y + layer.HalfLayerHeight()};
}

}  // namespace

int MakeLevelPicture(nf::World& world, const LevelPictureRequest& request) {
    nf::Log& log = world.GetLog();
    const auto catalogue = world.GetAssets().Load<LevelListSO>("LevelListSO");
    const auto trigger = world.GetAssets().LoadTemplate("LevelEndTrigger");
    if (!catalogue || !trigger || !trigger->GetComponent<LevelEndTeleportTrigger>()) {
        log.Error("The level picture needs the level catalogue and the level-end trigger");
        return 1;
    }
    // The items take the look of the level's circle, as in a tunnel of that circle: tunnel ids
    // are circle * 10 + 11 (farm) and + 12 (story); any other id is drawn in the First circle.
    const int circle =
        request.levelId >= 11 && request.levelId <= 92 ? (request.levelId - 11) / 10 : 0;
    const auto controller =
        world.CreateObject("LevelController")->AddComponent<LevelControllerSingleton>();
    controller->CurrentCircleOfHell(static_cast<CirclesOfHell>(circle));
    controller->levelListSO = catalogue;
    controller->SetCurrentLevelId(request.levelId);
    const auto observer = world.CreateObject("Observer");
    const auto generator = world.CreateObject("LevelGenerator")->AddComponent<LevelGenerator>();
    generator->observableObject = observer;
    generator->teleportTriggerTemplate = trigger->GetComponent<LevelEndTeleportTrigger>();
    generator->levelControllerSingleton = controller;
    world.Service<nf::RenderSystem>().UseNone(1080, 1920);
    world.Step(kFrame);
    if (!controller->GetCurrentLevel()) {
        log.Error("There is no level {0} in the catalogue", request.levelId);
        return 1;
    }
    controller->StartGenerate();

    const int wanted = request.layers >= 0 ? request.layers : request.maxLayers;
    float y = 0;
    // The climb ends once the observer is past the end trigger or enough layers are made.
    while (generator->CurrentLayerId() < wanted) {
        const auto& end = generator->TeleportTrigger();
        if (end && y > end->GetTransform().Position().y) break;
        // A level that stopped without its end (an authoring error, logged) is drawn as far as
        // it got once the observer is above its top layer.
        if (!end && !generator->Generate() && AboveTop(*generator, y)) break;
        y += kClimbSpeed * kFrame;
        observer->GetTransform().SetPosition({0, y, 0});
        world.Step(kFrame);
    }
    if (request.layers < 0 && !generator->TeleportTrigger()) {
        log.Warning("Level {0} had not ended after {1} layers; the picture stops there",
                    request.levelId, wanted);
    }

    const std::vector<nf::Ref<Layer>> layers = MadeLayers(*generator);
    if (layers.empty()) {
        log.Error("Level {0} made no layers", request.levelId);
        return 1;
    }
    // The far ones were switched off as in play; the picture shows them all.
    for (const auto& layer : layers)
        layer->SetLayerActive(true);
    std::vector<Span> spans;
    for (const auto& layer : layers) {
        const Span span = SpanOf(*layer);
        spans.push_back(span);
        log.Info("layer {0}: {1} from {2:.1f} to {3:.1f}", spans.size(), layer->Owner().Name(),
                 span.bottom, span.top);
    }
    float endY = spans.back().top;
    const bool ended = static_cast<bool>(generator->TeleportTrigger());
    if (ended) endY = generator->TeleportTrigger()->GetTransform().Position().y;

    const float bottom = spans.front().bottom - kMargin;
    const float top = std::max(endY, spans.back().top) + kMargin;
    const float pixelsPerUnit =
        std::min(kPixelsPerUnit, static_cast<float>(kMaxPixelHeight) / (top - bottom));
    const int width = static_cast<int>(std::lround(kPictureWidth * pixelsPerUnit));
    const int height = static_cast<int>(std::lround((top - bottom) * pixelsPerUnit));
    nf::RenderSystem& render = world.Service<nf::RenderSystem>();
    if (!render.UseOffscreen(width, height)) return 1;
    render.SetClearColor({0.17f, 0.2f, 0.25f, 1});
    const auto cameraObject = world.CreateObject("PictureCamera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, (top + bottom) * 0.5f, -10});
    const auto camera = cameraObject->AddComponent<nf::Camera>();
    camera->SetOrthographicSize((top - bottom) * 0.5f);

    // Seams between layers as faint lines, the level's end as an ember band.
    const auto toPixel = [bottom, top, height](float worldY) {
        return static_cast<int>(std::lround((top - worldY) / (top - bottom) * height));
    };
    const nf::RenderSystem::PassId pass =
        render.AddPass(0, [&](SDL_Renderer& renderer, int w, int) {
            SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(&renderer, 201, 211, 221, 90);
            for (const Span& span : spans)
                SDL_RenderDrawLine(&renderer, 0, toPixel(span.bottom), w, toPixel(span.bottom));
            if (ended) {
                SDL_SetRenderDrawColor(&renderer, 255, 122, 42, 200);
                const SDL_Rect band{0, toPixel(endY) - 3, w, 6};
                SDL_RenderFillRect(&renderer, &band);
            }
        });
    const bool written = render.Screenshot(request.out);
    // The pass reads this call's locals: it must not outlive it.
    render.RemovePass(pass);
    if (!written) return 1;
    log.Info("Level {0}: {1} layers, {2:.1f} units high, drawn to {3} ({4}x{5})", request.levelId,
             layers.size(), spans.back().top - spans.front().bottom, request.out, width, height);
    return 0;
}

}  // namespace ninefold::app
