/*
 * Keeps a canvas registered with UiSystem while it is enabled; the smaller axis ratio sets its
 * scale, 0.5 for 540x1200.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace nf {

float Canvas::ScaleFor(float widthPx, float heightPx) {
    return std::min(widthPx / kReferenceWidth, heightPx / kReferenceHeight);
}

void Canvas::OnEnable() {
    GetWorld().Service<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    GetWorld().Service<UiSystem>().RemoveCanvas(*this);
}

}  // namespace nf
