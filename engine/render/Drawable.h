#pragma once

namespace nf {

struct DrawContext;

/// Something the render system draws in the scene pass: sprite renderers and particle bursts.
/// A drawable registers itself with the render system while it is active and enabled.
class Drawable {
public:
    virtual ~Drawable() = default;
    /// Lower orders are drawn first (further back).
    virtual int DrawOrder() const = 0;
    /// Depth within one order: larger z is further away and drawn first.
    virtual float DrawDepth() const = 0;
    /// Draws into the frame, skipping what lies outside `context.view`; true when anything was
    /// drawn.
    virtual bool Draw(const DrawContext& context) = 0;

private:
    friend class RenderSystem;
    int drawSlot_ = -1;  // index in the render system's list while registered
};

}  // namespace nf
