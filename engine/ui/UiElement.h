#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace nf {

class UiPainter;

/// A colour multiplied by a tint, component by component.
inline Color Tint(Color color, Color tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

/// Where and how an interface element was last laid out.
struct UiPlacement {
    PixelRect rect;          ///< the element's rectangle in output pixels
    float canvasScale = 1;   ///< output pixels per reference pixel, from the canvas
    Vec2 localScale{1, 1};   ///< the local scales of the object and its ancestors, multiplied
    Color tint{1, 1, 1, 1};  ///< what the states of controls on and above the object lay over it

    /// Output pixels per reference pixel on each axis, local scales included.
    Vec2 Unit() const { return {canvasScale * localScale.x, canvasScale * localScale.y}; }
};

/// A visible or tappable part of an interface tree: a picture, a text, a control. It draws in
/// its object's rectangle, parents before children, later siblings over earlier ones.
class UiElement : public Component {
    NF_OBJECT(UiElement, Component)

public:
    /// True when a tap inside the element's rectangle stops at it.
    virtual bool CatchesTaps() const = 0;
    /// Where the element was last laid out.
    const UiPlacement& Placement() const { return placement_; }

protected:
    /// Draws the element at its placement; the default draws nothing (a control that only
    /// tints the picture on its object). The painter's renderer exists for the whole call.
    virtual void Draw(UiPainter& painter) { (void)painter; }

private:
    friend class UiSystem;
    UiPlacement placement_;
};

}  // namespace nf
