#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/Enum.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/ui/UiRect.h"

struct SDL_Texture;

namespace nf {

class Fonts;
class UiPainter;

/// Where lines of text sit across their rectangle.
NF_ENUM(HorizontalAlign, Left, Center, Right)
/// Where a block of text sits down its rectangle.
NF_ENUM(VerticalAlign, Top, Middle, Bottom)

/// A text broken into lines and drawn from textures made once: the lines are broken again only
/// when the text, size, face or wrapping width change, and textures remade only when the lines
/// or the renderer do. Glyphs are drawn white and coloured as they are copied, so a change of
/// colour or tint costs nothing.
class TextBlock {
public:
    /// One line of the laid-out text.
    struct Line {
        std::string text;  ///< the line's characters, without the break
        float width = 0;   ///< its width in pixels
    };

    TextBlock() = default;
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    /// Breaks UTF-8 text into lines no wider than `wrapWidth` pixels, at spaces where it can
    /// and inside a word that is wider on its own; a width of 0 or less breaks only at line
    /// breaks.
    void Layout(Fonts& fonts, std::string_view text, int pixelSize, bool bold, float wrapWidth);
    /// Draws the lines inside `rect`, each texture stretched by `stretch`.
    void Draw(UiPainter& painter, const PixelRect& rect, HorizontalAlign horizontal,
              VerticalAlign vertical, Color color, Vec2 stretch = {1, 1});

    /// The lines as last laid out.
    const std::vector<Line>& Lines() const { return lines_; }
    /// Distance between lines in pixels, as last laid out.
    float LineHeight() const { return static_cast<float>(lineHeight_); }
    /// How many times the line textures were made.
    int RenderCount() const { return renderCount_; }

private:
    void Render(UiPainter& painter);
    void Release();

    struct Drawn {
        SDL_Texture* texture = nullptr;
        SoftwarePicture picture;  // instead of the texture when frames are drawn in software
        int width = 0;
        int height = 0;
    };

    std::string text_;
    int pixelSize_ = 0;
    bool bold_ = false;
    float wrapWidth_ = -1;
    int lineHeight_ = 0;
    std::vector<Line> lines_;
    bool stale_ = true;             // the lines changed since the textures were made
    std::vector<Drawn> drawn_;      // a texture per line; empty lines have none
    UiPainter* painter_ = nullptr;  // the painter whose renderer made the textures
    int generation_ = -1;           // that renderer's number in the painter
    int renderCount_ = 0;
};

}  // namespace nf
