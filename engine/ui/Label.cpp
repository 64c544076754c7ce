#include "engine/ui/Label.h"

#include <cmath>

#include "engine/ui/UiPainter.h"

namespace nf {

void Label::Draw(UiPainter& painter) {
    const UiPlacement& at = Placement();
    // Glyphs are rendered at the canvas's scale; a local scale (a pop) stretches the cached
    // textures instead, so an animated label is not rendered again every frame.
    const int pixelSize = static_cast<int>(std::lround(fontSize * at.canvasScale));
    const float wrapWidth = wrap && at.localScale.x > 0 ? at.rect.width / at.localScale.x : 0;
    block_.Layout(painter.GetFonts(), text, pixelSize, bold, wrapWidth);
    block_.Draw(painter, at.rect, horizontalAlign, verticalAlign, Tint(color, at.tint),
                at.localScale);
}

}  // namespace nf
