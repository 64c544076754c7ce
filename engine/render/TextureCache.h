#pragma once

#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace nf {

class Log;
class Sprite;

/// The textures of one SDL renderer, one per sprite, each made the first time its sprite is drawn
/// and remade when the sprite's pixels change. Textures die with the cache, so it must not
/// outlive its renderer.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer& renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of `sprite` at `pixelsPerUnit`, or null when SDL cannot make one (logged).
    SDL_Texture* Get(Sprite& sprite, float pixelsPerUnit, Log& log);
    /// Number of textures held.
    int Count() const { return static_cast<int>(textures_.size()); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint32_t generation = 0;
    };

    SDL_Renderer& renderer_;
    // Sprites live as long as the world, longer than any renderer, so their addresses are stable
    // keys.
    std::unordered_map<const Sprite*, Entry> textures_;
};

}  // namespace nf
