/*
 * Chooses where frames go, then for each frame draws the scene, runs the overlay passes and
 * presents. Choosing a backend first releases the old one, and MakeSoftwareRenderer ties a
 * renderer and its textures to a surface. Render calls DrawFrame, which refreshes the output size
 * before DrawScene derives the camera's scale from it. Drawables and cameras are held as plain
 * pointers, so each must be removed before it is destroyed.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/render/Rgba.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/SoftwarePictureCache.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureCache.h"

namespace nf {

namespace {

// A renderer whose driver rasterises on the processor (a virtual display, a machine without a
// graphics driver) spreads a frame over every core and takes far longer than drawing it in
// software ourselves.
bool RasterisesOnTheProcessor(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    // The prefix also matches SDL's "opengles" and "opengles2" drivers. Other drivers are taken as
    // they are, since the question below can only be put to OpenGL.
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    // The function is looked up through SDL, and needs the OpenGL context that came with the
    // renderer. When no name can be had, the renderer counts as a real graphics card.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string_view driver(reinterpret_cast<const char*>(name));
    constexpr std::array<std::string_view, 4> kProcessorDrivers{"llvmpipe", "softpipe",
                                                                "Software Rasterizer", "SWR"};
    return std::any_of(kProcessorDrivers.begin(), kProcessorDrivers.end(),
                       [&](std::string_view soft) { return driver.find(soft) != driver.npos; });
}

// On Linux a graphics card shows up as a device node: a DRM device of the kernel's, or the
// closed NVIDIA driver's own. Without one OpenGL can only rasterise on the processor, and
// starting it just to find that out costs a tenth of a second of start-up.
bool NoGraphicsDevice() {
#if defined(__linux__)
    namespace fs = std::filesystem;
    // With an error code these calls report failure through it instead of throwing, so a missing
    // path is an ordinary answer.
    std::error_code error;
    if (fs::exists("/dev/nvidia0", error)) return false;
    // A directory that is missing or cannot be opened gives the end iterator, just as an empty one
    // does, so all of these mean no device.
    return fs::directory_iterator("/dev/dri", error) == fs::directory_iterator();
#else
    return false;
#endif
}

// The pixel layouts the software canvas writes: 32 bits, blue in the lowest byte.
bool CanvasCanDrawInto(const SDL_Surface& surface) {
    // Surfaces that need locking are turned down because DrawFrame hands the pixels to the canvas
    // without locking them.
    const Uint32 format = surface.format->format;
    return (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) &&
           !SDL_MUSTLOCK(&surface);
}

}  // namespace

RenderSystem::RenderSystem(World& world)
    : WorldService(world), sprites_(world.Service<SpriteLibrary>()) {}

RenderSystem::~RenderSystem() {
    ReleaseBackend();
}

// The order matters: textures belong to the renderer and go before it, and the renderer draws into
// the surface and goes before that. The window and its pixels are only forgotten, as they are not
// owned here. The output size is kept, so cameras still have one to work with.
void RenderSystem::ReleaseBackend() {
    textures_.reset();
    pictures_.reset();
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
    window_ = nullptr;
    windowPixels_ = nullptr;
    backend_ = RenderBackend::None;
    framesDrawn_ = 0;
}

// Also runs when a software window is resized. The old textures die with the old renderer, while
// the pictures and the canvas are not tied to it and are kept. On failure `renderer_` is null and
// there are no textures, so the caller must release the backend or make another renderer.
bool RenderSystem::MakeSoftwareRenderer(SDL_Surface& target) {
    textures_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = SDL_CreateSoftwareRenderer(&target);
    if (!renderer_) return false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    textures_ = std::make_unique<TextureCache>(*renderer_);
    if (!pictures_) pictures_ = std::make_unique<SoftwarePictureCache>();
    if (!canvas_) canvas_ = std::make_unique<SoftwareCanvas>();
    width_ = target.w;
    height_ = target.h;
    return true;
}

void RenderSystem::UseNone(int width, int height) {
    ReleaseBackend();
    // A size of zero or less becomes one pixel, so that width over height always has a divisor.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

bool RenderSystem::UseOffscreen(int width, int height) {
    // Releases the old backend and stores the clamped size, which the surface is then made from.
    UseNone(width, height);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_ || !MakeSoftwareRenderer(*surface_)) {
        // The message is written before the release, whose SDL calls could replace the error text.
        GetWorld().GetLog().Error("Cannot make an offscreen surface of {0}x{1}: {2}", width_,
                                  height_, SDL_GetError());
        ReleaseBackend();
        return false;
    }
    backend_ = RenderBackend::Offscreen;
    return true;
}

bool RenderSystem::UseWindowPixels(SDL_Window& window) {
    // Otherwise SDL may show the window's pixels through a renderer of its own, which is the
    // very renderer that rasterises on the processor.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL owns this surface and frees it with the window, which is why it is kept apart from
    // `surface_`.
    SDL_Surface* pixels = SDL_GetWindowSurface(&window);
    if (!pixels || !CanvasCanDrawInto(*pixels) || !MakeSoftwareRenderer(*pixels)) return false;
    window_ = &window;
    windowPixels_ = pixels;
    backend_ = RenderBackend::Window;
    // Zero tells WaitForTheDisplay to start its count at the first frame.
    nextPresent_ = 0;
    return true;
}

// Tries three ways in turn: an accelerated renderer with vsync, the window's own pixels, then
// whatever renderer SDL offers.
bool RenderSystem::UseWindow(SDL_Window& window) {
    ReleaseBackend();
    Log& log = GetWorld().GetLog();
    if (!NoGraphicsDevice()) {
        renderer_ =
            SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer_ || RasterisesOnTheProcessor(*renderer_)) {
        // SDL does not allow a window's surface to be used alongside a renderer on the same
        // window, so this one has to go before UseWindowPixels asks for the pixels.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (UseWindowPixels(window)) {
            log.Info("No graphics card draws for this display: frames are made in software");
            return true;
        }
        log.Warning("The window's pixels cannot be drawn into ({0}); using SDL's renderer",
                    SDL_GetError());
        renderer_ = SDL_CreateRenderer(&window, -1, SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer_) {
        log.Error("Cannot draw into the window: {0}", SDL_GetError());
        ReleaseBackend();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    textures_ = std::make_unique<TextureCache>(*renderer_);
    window_ = &window;
    // Set before RefreshOutputSize, which returns at once for any other backend.
    backend_ = RenderBackend::Window;
    RefreshOutputSize();
    return true;
}

void RenderSystem::RefreshOutputSize() {
    if (backend_ != RenderBackend::Window) return;
    if (windowPixels_) {
        // A resized window has new pixels; the renderer made on the old ones must follow.
        SDL_Surface* pixels = SDL_GetWindowSurface(window_);
        // `windowPixels_` is not null here, so a null `pixels` fails the first comparison and is
        // not dereferenced. The size is compared too, because a new surface may sit at the old
        // address.
        if (pixels == windowPixels_ && pixels->w == width_ && pixels->h == height_) return;
        if (!pixels || !CanvasCanDrawInto(*pixels) || !MakeSoftwareRenderer(*pixels)) {
            GetWorld().GetLog().Error("Cannot draw into the resized window: {0}", SDL_GetError());
            ReleaseBackend();
            return;
        }
        windowPixels_ = pixels;
        return;
    }
    int w = 0;
    int h = 0;
    // A failed query or an empty output leaves the last good size in place, so the scale never
    // becomes zero.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
}

RenderSystem::PassId RenderSystem::AddPass(int order, Pass pass) {
    const PassId id = nextPassId_++;
    // Finds the place after any equal orders, which keeps them in the order they were added: with
    // 0, 10, 10 registered, a new 10 goes last and a new 5 goes after the 0.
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
    if (backend_ == RenderBackend::None) return;
    Rgba clear = ToRgba(clearColor_);
    // The frame's background is opaque whatever alpha the clear colour carries.
    clear.a = 255;
    if (SDL_Surface* pixels = SoftwareTarget()) {
        // SDL queues its drawing calls; those still waiting must reach the pixels before the
        // canvas writes there, or they would later land on top of the scene.
        SDL_RenderFlush(renderer_);
        canvas_->Begin(*pixels, clear);
        DrawScene(canvas_.get());
        canvas_->Finish();
    } else {
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer_);
        DrawScene(nullptr);
    }
    // A pass may add or remove passes while it runs; the frame keeps the list it started with.
    const std::vector<PassEntry> passes = passes_;
    for (const PassEntry& entry : passes) {
        // Calling an empty std::function throws, so a pass registered without a callback is passed
        // over.
        if (entry.pass) entry.pass(*renderer_, width_, height_);
    }
    ++framesDrawn_;
}

int RenderSystem::TextureCount() const {
    // In software both caches exist, but sprites go through the pictures, so those are the ones
    // counted.
    if (pictures_) return pictures_->Count();
    return textures_ ? textures_->Count() : 0;
}

void RenderSystem::Prepare(Sprite& sprite) {
    if (backend_ == RenderBackend::None || framesDrawn_ == 0) return;
    Log& log = GetWorld().GetLog();
    if (pictures_) {
        // The scale is the one DrawScene last set and also draws with, so what is made here is
        // what the next draw asks for while the scale holds.
        pictures_->Get(sprite, sprites_.PixelsPerUnit(), log);
    } else if (textures_) {
        textures_->Get(sprite, sprites_.PixelsPerUnit(), log);
    }
}

Ref<Camera> RenderSystem::MainCamera() const {
    for (Camera* camera : cameras_) {
        if (camera->Owner().Tag() == "MainCamera") return Ref<Camera>(camera);
    }
    return cameras_.empty() ? Ref<Camera>() : Ref<Camera>(cameras_.front());
}

void RenderSystem::Add(Drawable& drawable) {
    // The slot doubles as the registered mark, so adding twice does not draw twice.
    if (drawable.drawSlot_ >= 0) return;
    drawable.drawSlot_ = static_cast<int>(drawables_.size());
    drawables_.push_back(&drawable);
}

// Fills the gap with the last entry instead of shifting the rest: with slots 0 to 3, removing slot
// 1 moves the drawable from slot 3 into it. When the last one is removed it is moved onto itself
// and given its slot again, so the -1 has to be written at the end.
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
    // Erased in place, not swapped with the last, because MainCamera depends on the order of this
    // list.
    std::erase(cameras_, &camera);
}

void RenderSystem::DrawScene(SoftwareCanvas* canvas) {
    drawnLastFrame_ = 0;
    const Ref<Camera> camera = MainCamera();
    if (!camera) {
        // Warns once for each stretch without a camera, not every frame; finding a camera again
        // rearms it.
        if (!reportedNoCamera_ && !drawables_.empty()) {
            GetWorld().GetLog().Warning("No camera is active: the scene is not drawn");
            reportedNoCamera_ = true;
        }
        return;
    }
    reportedNoCamera_ = false;
    const Bounds view = camera->ViewBounds();
    // The view is twice the orthographic size high: 1920 pixels at size 8 give 1920 / 16 = 120
    // pixels per unit.
    const float pixelsPerUnit = height_ / (2 * camera->OrthographicSize());
    // Whole pixels per unit, so a camera that drifts by a hair does not rasterise everything
    // again.
    sprites_.SetPixelsPerUnit(std::round(pixelsPerUnit));
    // Carries two scales: the exact one places and sizes sprites, while the one read back from the
    // library picks the raster. At 119.6 pixels per unit, sprites are placed by 119.6 and 120 is
    // what the library was asked for.
    const DrawContext context{*renderer_,
                              *textures_,
                              GetWorld().GetLog(),
                              view.center,
                              pixelsPerUnit,
                              sprites_.PixelsPerUnit(),
                              width_,
                              height_,
                              view,
                              canvas,
                              canvas ? pictures_.get() : nullptr};
    drawOrder_.clear();
    // Order and depth are read once per drawable, so the sort compares fixed values and makes no
    // virtual calls.
    for (Drawable* drawable : drawables_) {
        drawOrder_.push_back({drawable->DrawOrder(), drawable->DrawDepth(), drawable});
    }
    // Ties keep their place in `drawables_`, so equal sprites do not swap from frame to frame
    // while that list is unchanged.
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
    // DrawFrame releases the backend when a resized window cannot be drawn into, which leaves no
    // renderer to present.
    if (backend_ == RenderBackend::None) return;
    // For a software renderer this carries out the queued calls of the passes, so it must come
    // before the window is updated from its pixels.
    SDL_RenderPresent(renderer_);
    if (windowPixels_) {
        SDL_UpdateWindowSurface(window_);
        WaitForTheDisplay();
    }
}

// Stands in for vsync, which a window updated from its own pixels does not get here.
// `nextPresent_` holds the time the current frame is due.
void RenderSystem::WaitForTheDisplay() {
    SDL_DisplayMode mode{};
    // Without a known refresh rate, 60 is assumed; this also keeps the division below from meeting
    // a zero.
    const int rate = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0
                         ? mode.refresh_rate
                         : 60;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 interval = frequency / static_cast<Uint64>(rate);
    const Uint64 now = SDL_GetPerformanceCounter();
    // A frame that took longer than one refresh starts the count again instead of rushing the
    // ones after it.
    if (nextPresent_ == 0 || now > nextPresent_ + interval) nextPresent_ = now;
    // Multiplying before dividing keeps the milliseconds: 5,000,000 ticks early at 1,000,000,000
    // per second is a delay of 5. Fractions are dropped.
    if (now < nextPresent_) SDL_Delay(static_cast<Uint32>((nextPresent_ - now) * 1000 / frequency));
    // Counted from the due time, not from now, so small delays do not add up over many frames.
    nextPresent_ += interval;
}

bool RenderSystem::Screenshot(const std::string& path) {
    Log& log = GetWorld().GetLog();
    if (backend_ == RenderBackend::None) {
        log.Error("Cannot take the screenshot {0}: nothing is drawn without a backend", path);
        return false;
    }
    if (backend_ == RenderBackend::Offscreen) {
        // The surface keeps the last frame, so a new one is drawn only if there has been none.
        if (framesDrawn_ == 0) DrawFrame();
        if (IMG_SavePNG(surface_, path.c_str()) != 0) {
            log.Error("Cannot write the screenshot {0}: {1}", path, IMG_GetError());
            return false;
        }
        return true;
    }
    // A presented window frame cannot be read back reliably, so the scene is drawn once more.
    DrawFrame();
    // Made after DrawFrame, which may have changed the output size that the copy has to match.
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
