#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/render/Rgba.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureCache.h"

namespace nf {

RenderSystem::RenderSystem(World& world)
    : WorldService(world), sprites_(world.Service<SpriteLibrary>()) {}

RenderSystem::~RenderSystem() {
    ReleaseBackend();
}

void RenderSystem::ReleaseBackend() {
    textures_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
    backend_ = RenderBackend::None;
    framesDrawn_ = 0;
}

void RenderSystem::UseNone(int width, int height) {
    ReleaseBackend();
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

bool RenderSystem::UseOffscreen(int width, int height) {
    UseNone(width, height);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        GetWorld().GetLog().Error("Cannot make an offscreen surface of {0}x{1}: {2}", width_,
                                  height_, SDL_GetError());
        ReleaseBackend();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    textures_ = std::make_unique<TextureCache>(*renderer_);
    backend_ = RenderBackend::Offscreen;
    return true;
}

bool RenderSystem::UseWindow(SDL_Window& window) {
    ReleaseBackend();
    renderer_ =
        SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        GetWorld().GetLog().Warning("No accelerated renderer ({0}); drawing in software",
                                    SDL_GetError());
        renderer_ = SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        GetWorld().GetLog().Error("Cannot draw into the window: {0}", SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    textures_ = std::make_unique<TextureCache>(*renderer_);
    backend_ = RenderBackend::Window;
    RefreshOutputSize();
    return true;
}

void RenderSystem::RefreshOutputSize() {
    if (backend_ != RenderBackend::Window) return;
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
}

RenderSystem::PassId RenderSystem::AddPass(int order, Pass pass) {
    const PassId id = nextPassId_++;
    const auto at = std::upper_bound(passes_.begin(), passes_.end(), order,
                                     [](int o, const PassEntry& e) { return o < e.order; });
    passes_.insert(at, PassEntry{order, id, std::move(pass)});
    return id;
}

void RenderSystem::RemovePass(PassId id) {
    std::erase_if(passes_, [id](const PassEntry& e) { return e.id == id; });
}

void RenderSystem::DrawFrame() {
    RefreshOutputSize();
    const Rgba clear = ToRgba(clearColor_);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    DrawScene();
    // A pass may add or remove passes while it runs; the frame keeps the list it started with.
    const std::vector<PassEntry> passes = passes_;
    for (const PassEntry& entry : passes) {
        if (entry.pass) entry.pass(*renderer_, width_, height_);
    }
    ++framesDrawn_;
}

int RenderSystem::TextureCount() const {
    return textures_ ? textures_->Count() : 0;
}

Ref<Camera> RenderSystem::MainCamera() const {
    for (Camera* camera : cameras_) {
        if (camera->Owner().Tag() == "MainCamera") return Ref<Camera>(camera);
    }
    return cameras_.empty() ? Ref<Camera>() : Ref<Camera>(cameras_.front());
}

void RenderSystem::Add(Drawable& drawable) {
    if (drawable.drawSlot_ >= 0) return;
    drawable.drawSlot_ = static_cast<int>(drawables_.size());
    drawables_.push_back(&drawable);
}

void RenderSystem::Remove(Drawable& drawable) {
    const int slot = drawable.drawSlot_;
    if (slot < 0) return;
    drawables_[slot] = drawables_.back();
    drawables_[slot]->drawSlot_ = slot;
    drawables_.pop_back();
    drawable.drawSlot_ = -1;
}

void RenderSystem::Add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
        cameras_.push_back(&camera);
    }
}

void RenderSystem::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

void RenderSystem::DrawScene() {
    drawnLastFrame_ = 0;
    const Ref<Camera> camera = MainCamera();
    if (!camera) {
        if (!reportedNoCamera_ && !drawables_.empty()) {
            GetWorld().GetLog().Warning("No camera is active: the scene is not drawn");
            reportedNoCamera_ = true;
        }
        return;
    }
    reportedNoCamera_ = false;
    const Bounds view = camera->ViewBounds();
    const float pixelsPerUnit = height_ / (2 * camera->OrthographicSize());
    // Whole pixels per unit, so a camera that drifts by a hair does not rasterise everything
    // again.
    sprites_.SetPixelsPerUnit(std::round(pixelsPerUnit));
    const DrawContext context{*renderer_,  *textures_,    GetWorld().GetLog(),
                              view.center, pixelsPerUnit, sprites_.PixelsPerUnit(),
                              width_,      height_,       view};
    drawOrder_.clear();
    for (Drawable* drawable : drawables_) {
        drawOrder_.push_back({drawable->DrawOrder(), drawable->DrawDepth(), drawable});
    }
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const Queued& a, const Queued& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    for (const Queued& queued : drawOrder_) {
        if (queued.drawable->Draw(context)) ++drawnLastFrame_;
    }
}

void RenderSystem::Render() {
    if (backend_ == RenderBackend::None) return;
    DrawFrame();
    SDL_RenderPresent(renderer_);
}

bool RenderSystem::Screenshot(const std::string& path) {
    Log& log = GetWorld().GetLog();
    if (backend_ == RenderBackend::None) {
        log.Error("Cannot take the screenshot {0}: nothing is drawn without a backend", path);
        return false;
    }
    if (backend_ == RenderBackend::Offscreen) {
        if (framesDrawn_ == 0) DrawFrame();
        if (IMG_SavePNG(surface_, path.c_str()) != 0) {
            log.Error("Cannot write the screenshot {0}: {1}", path, IMG_GetError());
            return false;
        }
        return true;
    }
    // A presented window frame cannot be read back reliably, so the scene is drawn once more.
    DrawFrame();
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    bool saved = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                              shot->pixels, shot->pitch) == 0;
    if (!saved) {
        log.Error("Cannot read the window back for the screenshot {0}: {1}", path, SDL_GetError());
    } else if (IMG_SavePNG(shot, path.c_str()) != 0) {
        log.Error("Cannot write the screenshot {0}: {1}", path, IMG_GetError());
        saved = false;
    }
    if (shot) SDL_FreeSurface(shot);
    return saved;
}

}  // namespace nf
