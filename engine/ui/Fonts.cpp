#include "engine/ui/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/ui/Utf8.h"

namespace nf {

namespace {

// Sizes beyond this come from a broken layout, not from a design; they would only waste memory.
constexpr int kLargestPixelSize = 1024;

bool HasGlyph(TTF_Font* font, char32_t point) {
    // The 32-bit check came with SDL_ttf 2.0.18; an older library (a web port) has only the
    // 16-bit one, which still covers every Latin and Cyrillic character.
#if SDL_TTF_MAJOR_VERSION > 2 || SDL_TTF_MINOR_VERSION > 0 || SDL_TTF_PATCHLEVEL >= 18
    return TTF_GlyphIsProvided32(font, point) != 0;
#else
    return point <= 0xFFFF && TTF_GlyphIsProvided(font, static_cast<Uint16>(point)) != 0;
#endif
}

}  // namespace

Fonts::Fonts(Log& log) : log_(log) {}

Fonts::~Fonts() {
    CloseAll();
    if (ttfStarted_) TTF_Quit();
}

void Fonts::CloseAll() {
    for (auto& [key, font] : opened_)
        TTF_CloseFont(font);
    opened_.clear();
}

void Fonts::SetFolder(std::string folder) {
    CloseAll();
    folder_ = std::move(folder);
    for (Face& face : faces_)
        face = Face{};
}

bool Fonts::Load(bool bold) {
    Face& face = faces_[bold ? 1 : 0];
    if (face.loaded) return true;
    if (face.failed) return false;
    const std::string path = folder_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    // In one read: a character at a time, the font alone took a good part of start-up.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    face.bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(face.bytes.data()), size)) face.bytes.clear();
    if (face.bytes.empty()) {
        log_.Error("Cannot read the interface font {0}: its text is not drawn", path);
        face.failed = true;
        return false;
    }
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            log_.Error("Cannot start the font library: {0}", TTF_GetError());
            face.failed = true;
            return false;
        }
        ttfStarted_ = true;
    }
    face.loaded = true;
    return true;
}

TTF_Font* Fonts::Get(bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    const auto key = std::make_pair(bold, pixelSize);
    if (const auto it = opened_.find(key); it != opened_.end()) return it->second;
    if (!Load(bold)) return nullptr;
    Face& face = faces_[bold ? 1 : 0];
    SDL_RWops* source = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
    if (!font) {
        log_.Error("The interface font in {0} is damaged: {1}", folder_, TTF_GetError());
        face.failed = true;
        face.loaded = false;
        face.bytes.clear();
        return nullptr;
    }
    opened_.emplace(key, font);
    return font;
}

Vec2 Fonts::Measure(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = Get(bold, pixelSize);
    if (!font || text.empty()) return {};
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

int Fonts::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Get(bold, pixelSize);
    return font ? TTF_FontLineSkip(font) : 0;
}

bool Fonts::Covers(std::string_view text, bool bold) {
    TTF_Font* font = Get(bold, 32);
    if (!font) return false;
    const auto points = Utf8Decode(text);
    // Line breaks and tabs are layout, not glyphs.
    return std::all_of(points.begin(), points.end(),
                       [font](char32_t p) { return p < 0x20 || HasGlyph(font, p); });
}

}  // namespace nf
