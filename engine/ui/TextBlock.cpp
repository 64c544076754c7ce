/*
 * Breaks text into lines, renders each line once through SDL_ttf and draws the kept pictures from
 * then on. Layout does the breaking and raises stale_ when the lines or the face differ. Draw
 * checks that flag along with the painter and its generation, and calls Render first when one of
 * them no longer matches. Layout has to run before Draw, because it supplies the lines, the font
 * size and the line height.
 */
#include "engine/ui/TextBlock.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/ui/Fonts.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/Utf8.h"

namespace nf {

namespace {

// Greedy breaking: as many words on a line as fit; a word wider than the line on its own is cut
// between characters.
class LineBreaker {
public:
    LineBreaker(Fonts& fonts, int pixelSize, bool bold, float maxWidth,
                std::vector<TextBlock::Line>& lines)
        : fonts_(fonts), pixelSize_(pixelSize), bold_(bold), maxWidth_(maxWidth), lines_(lines) {}

    void Paragraph(std::string_view paragraph) {
        if (maxWidth_ <= 0) {
            Emit(std::string(paragraph));
            return;
        }
        std::string line;
        std::size_t at = 0;
        // Running up to and including size() lets an empty paragraph go through once with an empty
        // word, so it still yields one empty line. A trailing space likewise ends in an empty
        // word, which keeps the space on the line.
        while (at <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', at);
            if (space == std::string_view::npos) space = paragraph.size();
            const std::string_view word = paragraph.substr(at, space - at);
            at = space + 1;
            std::string candidate =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            if (Width(candidate) <= maxWidth_) {
                line = std::move(candidate);
                continue;
            }
            if (!line.empty()) Emit(std::move(line));
            // The word opens a new line. Cut returns it whole if it fits, otherwise only its last
            // piece, which the following words can still join.
            line = Cut(word);
        }
        Emit(std::move(line));
    }

private:
    float Width(std::string_view text) { return fonts_.Measure(text, pixelSize_, bold_).x; }

    // Emits the whole-line pieces of an over-wide word and returns the rest.
    std::string Cut(std::string_view word) {
        std::string piece;
        for (std::size_t at = 0; at < word.size();) {
            const std::size_t next = Utf8Next(word, at);
            std::string longer = piece + std::string(word.substr(at, next - at));
            // A piece takes its first character even when that alone is wider than the line, so
            // the loop always advances and no empty line is emitted.
            if (!piece.empty() && Width(longer) > maxWidth_) {
                Emit(std::move(piece));
                piece = std::string(word.substr(at, next - at));
            } else {
                piece = std::move(longer);
            }
            at = next;
        }
        return piece;
    }

    void Emit(std::string text) {
        // Measured first, since the next statement moves the characters out of text.
        const float width = Width(text);
        lines_.push_back({std::move(text), width});
    }

    Fonts& fonts_;
    int pixelSize_;
    bool bold_;
    float maxWidth_;
    std::vector<TextBlock::Line>& lines_;
};

// Compares characters only; Layout checks separately for a change of size or weight, which alters
// the pictures of equal text.
bool SameLines(const std::vector<TextBlock::Line>& a, const std::vector<TextBlock::Line>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].text != b[i].text) return false;
    }
    return true;
}

}  // namespace

TextBlock::~TextBlock() {
    Release();
}

void TextBlock::Release() {
    // SDL destroys a renderer's textures along with it, so they are destroyed here only if the
    // painter confirms their generation can still be released. The painter is called through its
    // pointer, so it has to outlive a block that was rendered with it.
    if (painter_ && painter_->CanRelease(generation_)) {
        for (const Drawn& line : drawn_) {
            if (line.texture) SDL_DestroyTexture(line.texture);
        }
    }
    drawn_.clear();
    painter_ = nullptr;
}

void TextBlock::Layout(Fonts& fonts, std::string_view text, int pixelSize, bool bold,
                       float wrapWidth) {
    if (text == text_ && pixelSize == pixelSize_ && bold == bold_ && wrapWidth == wrapWidth_) {
        return;
    }
    const bool faceChanged = pixelSize != pixelSize_ || bold != bold_;
    text_ = std::string(text);
    pixelSize_ = pixelSize;
    bold_ = bold;
    wrapWidth_ = wrapWidth;
    lineHeight_ = fonts.LineHeight(pixelSize, bold);
    std::vector<Line> lines;
    LineBreaker breaker(fonts, pixelSize, bold, wrapWidth, lines);
    std::size_t at = 0;
    while (true) {
        const std::size_t end = text_.find('\n', at);
        // For the last paragraph the length is npos, which substr takes as the rest of the text.
        // "a\n\nb" gives three lines, the middle one empty.
        breaker.Paragraph(
            std::string_view(text_).substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    // The flag is only raised here and is cleared by Render, so a second Layout before the next
    // Draw cannot lose a pending change. A new wrapping width that breaks the text at the same
    // places keeps the textures.
    if (faceChanged || !SameLines(lines, lines_)) stale_ = true;
    lines_ = std::move(lines);
}

void TextBlock::Render(UiPainter& painter) {
    Release();
    painter_ = &painter;
    generation_ = painter.Generation();
    // Cleared before the font is looked up: without a font nothing is drawn, and Draw does not try
    // again until the lines, the face, the painter or its generation change.
    stale_ = false;
    TTF_Font* font = painter.GetFonts().Get(bold_, pixelSize_);
    if (!font) return;
    ++renderCount_;
    for (const Line& line : lines_) {
        Drawn drawn;
        // An empty line is not rendered but still gets its entry in drawn_, so it keeps its height
        // in the block.
        SDL_Surface* surface = line.text.empty() ? nullptr
                                                 : TTF_RenderUTF8_Blended(font, line.text.c_str(),
                                                                          {255, 255, 255, 255});
        if (surface) {
            if (painter.DrawsInSoftware()) {
                drawn.picture = SoftwarePicture(*surface);
            } else {
                drawn.texture = SDL_CreateTextureFromSurface(&painter.Renderer(), surface);
                if (drawn.texture) SDL_SetTextureBlendMode(drawn.texture, SDL_BLENDMODE_BLEND);
            }
            drawn.width = surface->w;
            drawn.height = surface->h;
            SDL_FreeSurface(surface);
        }
        drawn_.push_back(drawn);
    }
}

void TextBlock::Draw(UiPainter& painter, const PixelRect& rect, HorizontalAlign horizontal,
                     VerticalAlign vertical, Color color, Vec2 stretch) {
    if (stale_ || painter_ != &painter || generation_ != painter.Generation()) Render(painter);
    const float lineHeight = lineHeight_ * stretch.y;
    const float total = lineHeight * static_cast<float>(drawn_.size());
    float y = rect.y;
    // Three lines of height 20 in a rectangle 100 high start (100 - 60) / 2 = 20 below its top.
    // Text taller than the rectangle gives a negative offset and sticks out equally at both ends.
    if (vertical == VerticalAlign::Middle) y += (rect.height - total) * 0.5f;
    if (vertical == VerticalAlign::Bottom) y += rect.height - total;
    for (const Drawn& line : drawn_) {
        if (line.texture || line.picture.Width() > 0) {
            const float width = line.width * stretch.x;
            float x = rect.x;
            if (horizontal == HorizontalAlign::Center) x += (rect.width - width) * 0.5f;
            if (horizontal == HorizontalAlign::Right) x += rect.width - width;
            // Whole pixels keep unstretched glyphs as crisp as they were rendered.
            const PixelRect at{std::round(x), std::round(y), width, line.height * stretch.y};
            if (line.texture) {
                painter.DrawTexture(*line.texture, at, color);
            } else {
                painter.DrawPicture(line.picture, at, color);
            }
        }
        y += lineHeight;
    }
}

}  // namespace nf
