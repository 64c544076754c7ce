/*
 * Draws rectangles, rounded rectangles and pictures for the interface along one of two paths. When
 * Begin gets a surface, shapes are blended straight into its pixels; otherwise they go through the
 * SDL renderer, with textures kept per corner radius and per sprite. Both paths round corners with
 * the same coverage masks, which belong to no renderer and so outlive a change of it. Begin has to
 * come before any drawing, because it sets the renderer, the surface and the clip that the other
 * methods read.
 */
#include "engine/ui/UiPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/Rgba.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Sprite.h"

namespace nf {

namespace {

// Radii beyond this are drawn as this: bigger corners than that make no sense on a phone.
constexpr int kLargestRadius = 512;
// Samples per pixel side when smoothing a corner's edge.
constexpr int kCornerSamples = 4;

SDL_Rect Snap(const PixelRect& r) {
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.width));
    const int y1 = static_cast<int>(std::lround(r.y + r.height));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

UiPainter::UiPainter(Fonts& fonts, std::function<bool()> rendererAlive)
    : fonts_(fonts), rendererAlive_(std::move(rendererAlive)) {}

UiPainter::~UiPainter() {
    ReleaseTextures();
}

void UiPainter::ReleaseTextures() {
    // Asks the renderer callback even while the painter is being destroyed, so what the callback
    // reads must still exist then.
    if (CanRelease(generation_)) {
        for (auto& [radius, textures] : corners_) {
            for (SDL_Texture* texture : textures)
                SDL_DestroyTexture(texture);
        }
        for (auto& [sprite, entry] : sprites_) {
            if (entry.texture) SDL_DestroyTexture(entry.texture);
        }
    }
    corners_.clear();
    sprites_.clear();
}

// Before the first Begin there is no renderer, so the answer is false without asking the callback.
bool UiPainter::CanRelease(int generation) const {
    return generation == generation_ && renderer_ && rendererAlive_();
}

void UiPainter::Begin(SDL_Renderer& renderer, bool newRenderer, SDL_Surface* pixels) {
    // The address alone does not prove it is the same renderer, since a new one can be allocated
    // where the old one was; hence the flag. The maps are emptied without destroying anything.
    if (newRenderer || renderer_ != &renderer) {
        corners_.clear();
        sprites_.clear();
        ++generation_;
    }
    renderer_ = &renderer;
    pixels_ = pixels;
    // A clip left over from the last frame must not cut this frame's software drawing.
    clip_ = {0, 0, -1, -1};
    // SDL's default for fills is to overwrite; translucent colours need blending switched on.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void UiPainter::FillRect(const PixelRect& rect, Color color) {
    Fill(Snap(rect), color);
}

void UiPainter::Fill(const SDL_Rect& rect, Color color) {
    if (rect.w <= 0 || rect.h <= 0) return;
    const Rgba c = ToRgba(color);
    if (c.a == 0) return;
    if (!pixels_) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &rect);
        return;
    }
    SDL_Rect inside{};
    // The fill below writes directly to memory, so the rectangle is first cut to the surface and
    // the clip.
    if (!VisiblePart(rect, inside)) return;
    FillOver(static_cast<std::uint32_t*>(pixels_->pixels), pixels_->pitch, inside.x, inside.y,
             inside.w, inside.h, c);
}

void UiPainter::FillCorner(const SDL_Rect& rect, const std::uint8_t* mask, Rgba color) {
    SDL_Rect inside{};
    if (!VisiblePart(rect, inside)) return;
    // The mask pointer moves to the first visible pixel while the row stride stays the full corner
    // width. A corner 8 wide with 2 rows and 3 columns cut off at the top left starts at byte 2 *
    // 8 + 3 = 19.
    FillOverMasked(static_cast<std::uint32_t*>(pixels_->pixels), pixels_->pitch, inside.x, inside.y,
                   inside.w, inside.h, mask + (inside.y - rect.y) * rect.w + (inside.x - rect.x),
                   rect.w, color);
}

SDL_Rect UiPainter::DrawArea() const {
    SDL_Rect area{0, 0, pixels_->w, pixels_->h};
    // A width of 0 is a real clip that lets nothing through, so only a negative width skips this
    // step.
    if (clip_[2] >= 0) {
        const SDL_Rect clip{clip_[0], clip_[1], clip_[2], clip_[3]};
        if (!SDL_IntersectRect(&area, &clip, &area)) area = {0, 0, 0, 0};
    }
    return area;
}

// Flushes only when something is left to draw. SDL may batch its commands, and a batch run later
// would cover the pixels written here.
bool UiPainter::VisiblePart(const SDL_Rect& rect, SDL_Rect& inside) {
    const SDL_Rect area = DrawArea();
    if (!SDL_IntersectRect(&rect, &area, &inside)) return false;
    // What the renderer was asked to draw before must land first.
    SDL_RenderFlush(renderer_);
    return true;
}

// Builds the masks once per radius. The returned reference stays good while other radii are added,
// because a map does not move its entries.
const std::vector<std::uint8_t>& UiPainter::CornerMasks(int radius) {
    if (const auto it = masks_.find(radius); it != masks_.end()) return it->second;
    // The quarter disc of the top-left corner: full inside the arc, smoothed across it.
    const std::size_t side = static_cast<std::size_t>(radius);
    std::vector<std::uint8_t> topLeft(side * side);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x < radius; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kCornerSamples; ++sy) {
                for (int sx = 0; sx < kCornerSamples; ++sx) {
                    // Sample positions are relative to the arc's centre, the bottom-right corner
                    // of this square. For radius 1, 13 of the 16 samples fall inside, which gives
                    // a coverage of 13 * 255 / 16 = 207.
                    const float px = x + (sx + 0.5f) / kCornerSamples - r;
                    const float py = y + (sy + 0.5f) / kCornerSamples - r;
                    if (px * px + py * py <= r * r) ++inside;
                }
            }
            topLeft[y * side + x] =
                static_cast<std::uint8_t>(inside * 255 / (kCornerSamples * kCornerSamples));
        }
    }
    // The other three are its mirror images, made once here, so no corner is ever drawn
    // mirrored.
    std::vector<std::uint8_t> all(4 * side * side);
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of the corner number means right and bit 1 means bottom, the same order as in
        // Corners.
        const bool right = corner % 2 == 1;
        const bool bottom = corner >= 2;
        for (int y = 0; y < radius; ++y) {
            for (int x = 0; x < radius; ++x) {
                // Reads the source backwards to mirror it: with radius 4, column 0 of a right
                // corner comes from column 3.
                const int fromX = right ? radius - 1 - x : x;
                const int fromY = bottom ? radius - 1 - y : y;
                all[corner * side * side + y * side + x] = topLeft[fromY * side + fromX];
            }
        }
    }
    return masks_.emplace(radius, std::move(all)).first->second;
}

// Turns the masks into textures for the current renderer. The pointer returned holds until the
// corner textures are cleared.
const UiPainter::Corners* UiPainter::CornersOf(int radius) {
    if (const auto it = corners_.find(radius); it != corners_.end()) return &it->second;
    const std::vector<std::uint8_t>& masks = CornerMasks(radius);
    const std::size_t area = static_cast<std::size_t>(radius) * radius;
    Corners made{};
    std::vector<std::uint32_t> pixels(area);
    for (int corner = 0; corner < 4; ++corner) {
        // White pixels with the coverage as alpha: the colour and opacity are multiplied in at
        // draw time, so one set serves every colour.
        for (std::size_t i = 0; i < area; ++i)
            pixels[i] = (std::uint32_t{masks[corner * area + i]} << 24) | 0xFFFFFFu;
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, radius, radius);
        if (!texture) {
            // A partial set is destroyed and not remembered, so the next call tries again; the
            // caller falls back to square corners.
            for (SDL_Texture* done : made) {
                if (done) SDL_DestroyTexture(done);
            }
            return nullptr;
        }
        SDL_UpdateTexture(texture, nullptr, pixels.data(), radius * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        made[corner] = texture;
    }
    return &corners_.emplace(radius, made).first->second;
}

void UiPainter::FillRoundedRect(const PixelRect& rect, float radius, Color color) {
    const SDL_Rect r = Snap(rect);
    // Half the shorter side is the limit: a 100 by 40 rectangle with radius 30 gets 20 and becomes
    // a pill.
    const int round =
        std::min({static_cast<int>(std::lround(radius)), r.w / 2, r.h / 2, kLargestRadius});
    // Software frames use the masks directly and need no textures.
    const Corners* corners = round > 0 && !pixels_ ? CornersOf(round) : nullptr;
    if (round <= 0 || (!pixels_ && !corners)) {
        FillRect(rect, color);
        return;
    }
    const Rgba c = ToRgba(color);
    if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
    // Five pieces that never overlap, so a translucent panel blends evenly: the middle band,
    // the strips between the corners, and the four corners.
    const SDL_Rect pieces[] = {
        {r.x, r.y + round, r.w, r.h - 2 * round},
        {r.x + round, r.y, r.w - 2 * round, round},
        {r.x + round, r.y + r.h - round, r.w - 2 * round, round},
    };
    // Pieces may be empty: at 100 by 40 with radius 20 the middle band is 0 high, and Fill skips
    // it.
    for (const SDL_Rect& piece : pieces) {
        Fill(piece, color);
    }
    for (int corner = 0; corner < 4; ++corner) {
        const SDL_Rect target{corner % 2 == 1 ? r.x + r.w - round : r.x,
                              corner >= 2 ? r.y + r.h - round : r.y, round, round};
        if (pixels_) {
            // The masks lie one after another, each radius * radius bytes long.
            FillCorner(target, CornerMasks(round).data() + corner * round * round, c);
            continue;
        }
        SDL_Texture* texture = (*corners)[corner];
        // Set before each copy, because the texture is shared by all shapes of this radius and
        // keeps the last colour given to it.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopy(renderer_, texture, nullptr, &target);
    }
}

SDL_Texture* UiPainter::SpriteTexture(Sprite& sprite, float pixelsPerUnit, Log& log) {
    SpriteEntry& entry = sprites_[&sprite];
    // Asked before the generation is compared, so a change made by this call is noticed at once.
    SDL_Surface* pixels = sprite.Pixels(pixelsPerUnit, log);
    if (entry.texture && entry.generation == sprite.Generation()) return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
    entry.generation = sprite.Generation();
    // The entry stays without a texture after a failure, so the next draw tries again.
    if (!entry.texture) {
        log.Error("Cannot make a texture of the sprite {0} for the interface: {1}", sprite.Name(),
                  SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return entry.texture;
}

void UiPainter::DrawSprite(Sprite& sprite, float pixelsPerUnit, Log& log, const PixelRect& rect,
                           Color color) {
    if (pixels_) {
        // The cache is asked for whole pixel sizes, so moving a rectangle without resizing it asks
        // for the same size again.
        const int width = static_cast<int>(std::lround(rect.width));
        const int height = static_cast<int>(std::lround(rect.height));
        if (const SoftwarePicture* picture =
                pictures_.GetAtSize(sprite, width, height, pixelsPerUnit, log)) {
            DrawPicture(*picture, rect, color);
        }
        // Without a picture nothing is drawn; a software frame does not fall back to a texture.
        return;
    }
    if (SDL_Texture* texture = SpriteTexture(sprite, pixelsPerUnit, log)) {
        DrawTexture(*texture, rect, color);
    }
}

void UiPainter::DrawPicture(const SoftwarePicture& picture, const PixelRect& rect, Color color) {
    if (!pixels_) return;
    const SDL_Rect area = DrawArea();
    // What the renderer was asked to draw before must land first.
    SDL_RenderFlush(renderer_);
    // The rectangle keeps its fractions here, unlike fills, and the clip is passed along as the
    // area that may be written.
    canvas_.DrawOver(*pixels_, picture,
                     {rect.x, rect.y, rect.width, rect.height, 0, false, false, ToRgba(color)},
                     area.x, area.y, area.w, area.h);
}

void UiPainter::DrawTexture(SDL_Texture& texture, const PixelRect& rect, Color color) {
    const Rgba c = ToRgba(color);
    if (c.a == 0) return;
    // The modulation stays on the texture after the copy, so each draw sets its own.
    SDL_SetTextureColorMod(&texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(&texture, c.a);
    const SDL_FRect target{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderCopyF(renderer_, &texture, nullptr, &target);
}

// Kept twice: clip_ limits software drawing and SDL's clip limits the renderer. Clips do not nest;
// a second one replaces the first, and Unclip lifts it entirely.
void UiPainter::Clip(const PixelRect& rect) {
    const SDL_Rect r = Snap(rect);
    clip_ = {r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void UiPainter::Unclip() {
    clip_ = {0, 0, -1, -1};
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace nf
