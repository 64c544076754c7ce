#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rgba.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/SoftwarePictureCache.h"
#include "engine/ui/UiRect.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace nf {

class Fonts;
class Log;
class Sprite;

/// Draws the interface's shapes with an SDL renderer and keeps the textures it makes for the
/// renderer they belong to. Textures of a renderer that went away are forgotten, never
/// destroyed: SDL freed them with it.
class UiPainter {
public:
    /// `rendererAlive` tells whether the renderer of the last frame still exists.
    UiPainter(Fonts& fonts, std::function<bool()> rendererAlive);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    /// Starts a frame on `renderer`; `newRenderer` says it is not the one of the last frame.
    /// `pixels` are the renderer's own when it draws in software (see
    /// RenderSystem::SoftwareTarget): rectangles, text and pictures are then drawn straight into
    /// them, far faster than SDL's software renderer blends them.
    void Begin(SDL_Renderer& renderer, bool newRenderer, SDL_Surface* pixels);
    /// The renderer of the frame being drawn.
    SDL_Renderer& Renderer() const { return *renderer_; }
    /// Counts the renderers drawn with; textures made under another number are not valid.
    int Generation() const { return generation_; }
    /// True when textures made under `generation` can still be destroyed by their owner.
    bool CanRelease(int generation) const;
    /// The interface's typefaces.
    Fonts& GetFonts() const { return fonts_; }

    /// Fills a rectangle.
    void FillRect(const PixelRect& rect, Color color);
    /// Fills a rectangle with corners rounded to `radius` pixels, smoothed at the edges (a
    /// radius of half the height makes a pill, or a disc on a square).
    void FillRoundedRect(const PixelRect& rect, float radius, Color color);
    /// Draws a sprite's pixels at `pixelsPerUnit` stretched over a rectangle, its colours
    /// multiplied by `color`; what it needs for that is made on first use and again when the
    /// sprite's pixels change.
    void DrawSprite(Sprite& sprite, float pixelsPerUnit, Log& log, const PixelRect& rect,
                    Color color);
    /// Draws a texture stretched over a rectangle, its colours multiplied by `color`.
    void DrawTexture(SDL_Texture& texture, const PixelRect& rect, Color color);
    /// True when this frame is drawn in software: pictures are then drawn with DrawPicture
    /// rather than made into textures.
    bool DrawsInSoftware() const { return pixels_ != nullptr; }
    /// Draws a software picture stretched over a rectangle, its colours multiplied by `color`
    /// (frames drawn in software only).
    void DrawPicture(const SoftwarePicture& picture, const PixelRect& rect, Color color);
    /// Draws only inside `rect` until the clip is lifted.
    void Clip(const PixelRect& rect);
    /// Lifts the clip.
    void Unclip();

private:
    struct SpriteEntry {
        SDL_Texture* texture = nullptr;
        std::uint32_t generation = 0;
    };

    // The four corners in the order top-left, top-right, bottom-left, bottom-right.
    using Corners = std::array<SDL_Texture*, 4>;
    const Corners* CornersOf(int radius);
    void ReleaseTextures();
    SDL_Texture* SpriteTexture(Sprite& sprite, float pixelsPerUnit, Log& log);
    // The frame's pixels inside the clip (software drawing).
    SDL_Rect DrawArea() const;
    void Fill(const SDL_Rect& rect, Color color);
    // Software drawing: a corner of `rect`'s size through its mask, and the part of a rectangle
    // inside the pixels and the clip (false when none).
    void FillCorner(const SDL_Rect& rect, const std::uint8_t* mask, Rgba color);
    bool VisiblePart(const SDL_Rect& rect, SDL_Rect& inside);
    const std::vector<std::uint8_t>& CornerMasks(int radius);

    Fonts& fonts_;
    std::function<bool()> rendererAlive_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* pixels_ = nullptr;  // the renderer's, when it draws in software
    // The clip in pixels, as x, y, width, height; a width below 0 means none.
    std::array<int, 4> clip_{0, 0, -1, -1};
    int generation_ = 0;
    std::map<int, Corners> corners_;  // smoothed quarter discs per radius in pixels
    // The four corners' coverage per radius, a byte a pixel, corner after corner.
    std::map<int, std::vector<std::uint8_t>> masks_;
    SoftwareCanvas canvas_;          // draws pictures over the frame's pixels
    SoftwarePictureCache pictures_;  // of the sprites drawn in software
    // Sprites live as long as the world, longer than the interface, so addresses are stable keys.
    std::map<const Sprite*, SpriteEntry> sprites_;
};

}  // namespace nf
