#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

namespace nf {

/// The root of an interface tree, drawn over the world and laid out against the reference
/// screen of 1080x1920 pixels.
///
/// The canvas covers the whole output (a rectangle on its own object is ignored), and so does a
/// canvas further down another's tree: it starts a tree of its own. One reference pixel becomes
/// min(width / 1080, height / 1920) output pixels: the reference screen always fits, so nothing
/// authored inside it is ever cut off, and the extra room of a taller phone (or a wider tablet)
/// goes to whatever is anchored to the edges. Canvases draw in ascending sorting order (equal
/// orders in the order they were enabled); the last drawn is the first to catch a tap.
class Canvas final : public Component {
    NF_OBJECT(Canvas, Component)

public:
    static void Reflect(TypeBuilder<Canvas>& type) {
        type.Field("sortingOrder", &Canvas::sortingOrder);
    }

    /// Width of the reference screen in pixels.
    static constexpr float kReferenceWidth = 1080;
    /// Height of the reference screen in pixels.
    static constexpr float kReferenceHeight = 1920;
    /// Output pixels per reference pixel on an output of that size.
    static float ScaleFor(float widthPx, float heightPx);

    int sortingOrder = 0;  ///< higher canvases draw later, on top, and catch taps first

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace nf
