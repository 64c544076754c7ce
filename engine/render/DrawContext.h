#pragma once

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

struct SDL_Renderer;

namespace nf {

class Log;
class SoftwareCanvas;
class SoftwarePictureCache;
class Sprite;
class TextureCache;

/// What drawing one frame of the scene needs: the target, its textures, and where the camera
/// looks. Made by the render system for each frame.
struct DrawContext {
    SDL_Renderer& renderer;
    TextureCache& textures;
    Log& log;
    Vec2 cameraCenter;    ///< world point at the middle of the output
    float pixelsPerUnit;  ///< output pixels per world unit
    float rasterPerUnit;  ///< pixels per world unit SVGs are rasterised at
    int width;            ///< output width in pixels
    int height;           ///< output height in pixels
    Bounds view;          ///< the world box the camera shows
    /// Where sprites are drawn when the frame is made in software (with their pictures), else
    /// null: they go to the renderer as textures.
    SoftwareCanvas* canvas = nullptr;
    SoftwarePictureCache* pictures = nullptr;

    /// Draws `sprite` centred at a world point, `size` world units wide and high, rotated
    /// counter-clockwise by `rotation` degrees, mirrored as asked and tinted by `color`.
    void DrawSprite(Sprite& sprite, Vec2 center, Vec2 size, float rotation, bool mirrorX,
                    bool mirrorY, Color color) const;
};

}  // namespace nf
