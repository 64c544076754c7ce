#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiElement.h"

namespace nf {

/// A picture stretched over its object's rectangle and tinted, or, without a sprite, a plain
/// fill of its colour with rounded corners: the interface's panels, bars and covers.
class UiImage final : public UiElement {
    NF_OBJECT(UiImage, UiElement)

public:
    static void Reflect(TypeBuilder<UiImage>& type) {
        type.Field("sprite", &UiImage::sprite)
            .Field("color", &UiImage::color)
            .Field("cornerRadius", &UiImage::cornerRadius)
            .Field("raycastTarget", &UiImage::raycastTarget);
    }

    Ref<Sprite> sprite;         ///< the picture; empty for a plain fill
    Color color{1, 1, 1, 1};    ///< multiplies the picture, or is the fill
    float cornerRadius = 0;     ///< rounding of a plain fill's corners, in reference pixels
    bool raycastTarget = true;  ///< catch taps, keeping them from what lies below

    bool CatchesTaps() const override { return raycastTarget; }

protected:
    void Draw(UiPainter& painter) override;
};

}  // namespace nf
