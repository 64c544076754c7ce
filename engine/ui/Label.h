#pragma once

#include <string>

#include "engine/ui/TextBlock.h"
#include "engine/ui/UiElement.h"

namespace nf {

/// A text in DejaVu Sans, wrapped inside its object's rectangle and aligned in it. Sizes are
/// reference pixels. Its glyphs are rendered once and drawn from the cache every frame after.
class Label final : public UiElement {
    NF_OBJECT(Label, UiElement)

public:
    static void Reflect(TypeBuilder<Label>& type) {
        type.Field("text", &Label::text)
            .Field("fontSize", &Label::fontSize)
            .Field("color", &Label::color)
            .Field("bold", &Label::bold)
            .Field("horizontalAlign", &Label::horizontalAlign)
            .Field("verticalAlign", &Label::verticalAlign)
            .Field("wrap", &Label::wrap)
            .Field("raycastTarget", &Label::raycastTarget);
    }

    std::string text;                                           ///< UTF-8
    float fontSize = 40;                                        ///< reference pixels
    Color color{1, 1, 1, 1};                                    ///< glyph colour
    bool bold = false;                                          ///< DejaVu Sans Bold
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;  ///< across the rectangle
    VerticalAlign verticalAlign = VerticalAlign::Middle;        ///< down the rectangle
    bool wrap = true;            ///< break lines at the rectangle's width
    bool raycastTarget = false;  ///< catch taps (a label on a button needs not: the button does)

    bool CatchesTaps() const override { return raycastTarget; }
    /// The text as last drawn: its lines and how often its glyphs were rendered.
    const TextBlock& Block() const { return block_; }

protected:
    void Draw(UiPainter& painter) override;

private:
    TextBlock block_;
};

}  // namespace nf
