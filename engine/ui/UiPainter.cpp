#include "engine/ui/UiPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/Rgba.h"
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

bool UiPainter::CanRelease(int generation) const {
    return generation == generation_ && renderer_ && rendererAlive_();
}

void UiPainter::Begin(SDL_Renderer& renderer, bool newRenderer) {
    if (newRenderer || renderer_ != &renderer) {
        corners_.clear();
        sprites_.clear();
        ++generation_;
    }
    renderer_ = &renderer;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void UiPainter::FillRect(const PixelRect& rect, Color color) {
    const SDL_Rect r = Snap(rect);
    if (r.w <= 0 || r.h <= 0) return;
    const Rgba c = ToRgba(color);
    if (c.a == 0) return;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &r);
}

const UiPainter::Corners* UiPainter::CornersOf(int radius) {
    if (const auto it = corners_.find(radius); it != corners_.end()) return &it->second;
    // The quarter disc of the top-left corner: full inside the arc, smoothed across it.
    std::vector<std::uint32_t> topLeft(static_cast<std::size_t>(radius) * radius);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x < radius; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kCornerSamples; ++sy) {
                for (int sx = 0; sx < kCornerSamples; ++sx) {
                    const float px = x + (sx + 0.5f) / kCornerSamples - r;
                    const float py = y + (sy + 0.5f) / kCornerSamples - r;
                    if (px * px + py * py <= r * r) ++inside;
                }
            }
            const auto alpha =
                static_cast<std::uint32_t>(inside * 255 / (kCornerSamples * kCornerSamples));
            topLeft[static_cast<std::size_t>(y) * radius + x] = (alpha << 24) | 0xFFFFFFu;
        }
    }
    // The other three are mirror images, made once here: drawing a texture mirrored is far
    // slower than drawing it as it is on a software renderer.
    Corners made{};
    std::vector<std::uint32_t> pixels(topLeft.size());
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner % 2 == 1;
        const bool bottom = corner >= 2;
        for (int y = 0; y < radius; ++y) {
            for (int x = 0; x < radius; ++x) {
                const int fromX = right ? radius - 1 - x : x;
                const int fromY = bottom ? radius - 1 - y : y;
                pixels[static_cast<std::size_t>(y) * radius + x] =
                    topLeft[static_cast<std::size_t>(fromY) * radius + fromX];
            }
        }
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, radius, radius);
        if (!texture) {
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
    const int round =
        std::min({static_cast<int>(std::lround(radius)), r.w / 2, r.h / 2, kLargestRadius});
    const Corners* corners = round > 0 ? CornersOf(round) : nullptr;
    if (!corners) {
        FillRect(rect, color);
        return;
    }
    const Rgba c = ToRgba(color);
    if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
    // Five pieces that never overlap, so a translucent panel blends evenly: the middle band,
    // the strips between the corners, and the four corners.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_Rect pieces[] = {
        {r.x, r.y + round, r.w, r.h - 2 * round},
        {r.x + round, r.y, r.w - 2 * round, round},
        {r.x + round, r.y + r.h - round, r.w - 2 * round, round},
    };
    for (const SDL_Rect& piece : pieces) {
        if (piece.w > 0 && piece.h > 0) SDL_RenderFillRect(renderer_, &piece);
    }
    for (int corner = 0; corner < 4; ++corner) {
        SDL_Texture* texture = (*corners)[corner];
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        const SDL_Rect target{corner % 2 == 1 ? r.x + r.w - round : r.x,
                              corner >= 2 ? r.y + r.h - round : r.y, round, round};
        SDL_RenderCopy(renderer_, texture, nullptr, &target);
    }
}

SDL_Texture* UiPainter::SpriteTexture(Sprite& sprite, float pixelsPerUnit, Log& log) {
    SpriteEntry& entry = sprites_[&sprite];
    SDL_Surface* pixels = sprite.Pixels(pixelsPerUnit, log);
    if (entry.texture && entry.generation == sprite.Generation()) return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
    entry.generation = sprite.Generation();
    if (!entry.texture) {
        log.Error("Cannot make a texture of the sprite {0} for the interface: {1}", sprite.Name(),
                  SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return entry.texture;
}

void UiPainter::DrawTexture(SDL_Texture& texture, const PixelRect& rect, Color color) {
    const Rgba c = ToRgba(color);
    if (c.a == 0) return;
    SDL_SetTextureColorMod(&texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(&texture, c.a);
    const SDL_FRect target{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderCopyF(renderer_, &texture, nullptr, &target);
}

void UiPainter::Clip(const PixelRect& rect) {
    const SDL_Rect r = Snap(rect);
    SDL_RenderSetClipRect(renderer_, &r);
}

void UiPainter::Unclip() {
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace nf
