#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldService.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace nf {

class Camera;
class Drawable;
class SoftwareCanvas;
class SoftwarePictureCache;
class Sprite;
class SpriteLibrary;
class TextureCache;

/// Where frames go.
enum class RenderBackend {
    None,       ///< nothing is drawn (headless runs without screenshots)
    Offscreen,  ///< a software surface in memory, saved to PNG on request
    Window,     ///< a window the application made, synchronised to the display
};

/// Draws the world once per frame, last of all: clears to the clear colour, draws the sprite
/// renderers and particle bursts as the main camera sees them (sorted by sorting order, then from
/// far z to near, culled to the view; SVGs are rasterised for the camera's pixels per unit), then
/// runs the overlay passes in order, then presents. The default backend is None at the reference
/// size, 1080x1920.
///
/// The scene is drawn by the graphics card when there is one: an SDL renderer on the window.
/// Otherwise (offscreen, or a display whose renderer rasterises on the processor) the frame is
/// made in software: the scene by a SoftwareCanvas straight into the target's pixels, which
/// skips what a picture leaves transparent and copies what it leaves opaque, and the passes by
/// SDL's software renderer on the same pixels; a software window is paced to the display's
/// refresh rate.
///
/// Overlay passes are how other modules draw on top of the scene (the interface draws its canvas
/// this way): `AddPass(order, pass)` registers a callback that receives the backend's
/// SDL_Renderer and the output size in pixels, every frame, after the sprites; passes run in
/// ascending `order`, equal orders in the order they were added. A pass draws with plain SDL
/// calls in pixel coordinates (origin top-left). Textures a pass makes belong to the renderer it
/// was given: the renderer changes when the backend does, so a pass that caches textures keeps
/// the renderer's address with them and remakes them when it changes. Passes do not run on the
/// None backend.
class RenderSystem final : public WorldService {
public:
    /// An overlay pass: the renderer and the output width and height in pixels.
    using Pass = std::function<void(SDL_Renderer& renderer, int width, int height)>;
    /// Identifies a registered pass, for removal.
    using PassId = int;

    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    /// Draws nothing; the output size (for cameras and screen conversions) is `width`x`height`.
    void UseNone(int width = 1080, int height = 1920);
    /// Draws into a software surface of `width`x`height` pixels. False (logged) when SDL cannot
    /// make one; the backend is then None.
    bool UseOffscreen(int width, int height);
    /// Draws into `window` through an SDL renderer with vsync, made here and kept until the
    /// backend changes or the service ends, or in software into the window's own pixels when
    /// the renderer has no graphics card behind it. The window stays the caller's and must
    /// outlive that. False (logged) when neither can be made; the backend is then None.
    bool UseWindow(SDL_Window& window);
    /// The backend in use.
    RenderBackend Backend() const { return backend_; }
    /// The pixels frames are made in when they are made in software (ARGB8888 or RGB888, no
    /// locking), which a pass may also draw into directly between its renderer's calls; null
    /// when a graphics card draws.
    SDL_Surface* SoftwareTarget() const { return surface_ ? surface_ : windowPixels_; }

    /// Width of the output in pixels.
    int OutputWidth() const { return width_; }
    /// Height of the output in pixels.
    int OutputHeight() const { return height_; }

    /// The colour the frame is cleared to before anything is drawn.
    Color ClearColor() const { return clearColor_; }
    void SetClearColor(Color color) { clearColor_ = color; }

    /// Registers an overlay pass (see the class comment); returns its id.
    PassId AddPass(int order, Pass pass);
    /// Removes a pass; an id that is not registered is ignored.
    void RemovePass(PassId id);

    /// Writes the last frame to a PNG file (drawing one first if none was drawn yet on the
    /// offscreen backend; drawing the current scene again on the window backend). False, with a
    /// logged error, on the None backend or when the file cannot be written.
    bool Screenshot(const std::string& path);

    /// Frames drawn since the backend was chosen.
    int FramesDrawn() const { return framesDrawn_; }
    /// Scene drawables drawn in the last frame (those inside the view).
    int DrawnLastFrame() const { return drawnLastFrame_; }
    /// Pictures made ready for the current backend: textures for its renderer, or software
    /// pictures when frames are made in software.
    int TextureCount() const;

    /// Makes `sprite` ready to draw on the current backend now (its pixels, and its texture or
    /// software picture), so that its first draw does not stall a frame; for pictures about to
    /// be shown, such as the frames of an animation that has started. Nothing until a frame has
    /// been drawn, as the output's scale is not known before, nor on the None backend.
    void Prepare(Sprite& sprite);

    /// The camera that draws the scene (see Camera::Main).
    Ref<Camera> MainCamera() const;
    /// Called by drawables and cameras as they become active and enabled, and stop being so.
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    void Add(Camera& camera);
    void Remove(Camera& camera);

    void Render() override;

private:
    struct Queued {
        int order;
        float depth;
        Drawable* drawable;
    };
    struct PassEntry {
        int order;
        PassId id;
        Pass pass;
    };

    void ReleaseBackend();
    bool MakeSoftwareRenderer(SDL_Surface& target);
    bool UseWindowPixels(SDL_Window& window);
    void RefreshOutputSize();
    void DrawFrame();
    void DrawScene(SoftwareCanvas* canvas);
    void WaitForTheDisplay();

    SpriteLibrary& sprites_;
    RenderBackend backend_ = RenderBackend::None;
    SDL_Renderer* renderer_ = nullptr;        // owned; null on the None backend
    SDL_Surface* surface_ = nullptr;          // owned; the offscreen target
    SDL_Window* window_ = nullptr;            // the application's; the window backend's
    SDL_Surface* windowPixels_ = nullptr;     // the window's; set while it is drawn in software
    std::unique_ptr<TextureCache> textures_;  // of renderer_, released before it
    std::unique_ptr<SoftwarePictureCache> pictures_;  // while frames are made in software
    std::unique_ptr<SoftwareCanvas> canvas_;          // likewise
    std::uint64_t nextPresent_ = 0;  // performance counter; a software window's pacing
    int width_ = 1080;
    int height_ = 1920;
    Color clearColor_{0x2B / 255.0f, 0x34 / 255.0f, 0x40 / 255.0f, 1};
    std::vector<PassEntry> passes_;  // sorted by order, then by registration
    PassId nextPassId_ = 1;
    int framesDrawn_ = 0;
    int drawnLastFrame_ = 0;
    bool reportedNoCamera_ = false;
    std::vector<Drawable*> drawables_;  // registered; each knows its slot
    std::vector<Queued> drawOrder_;     // reused every frame to sort without allocating
    std::vector<Camera*> cameras_;      // registered, in the order they became active
};

}  // namespace nf
