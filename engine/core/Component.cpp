/*
 * Reaches the transform and the world through the owner, and tells the world when the component's
 * own switch changes.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace nf {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

World& Component::GetWorld() const {
    return owner_->GetWorld();
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && enabled_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attachment or after death only the flag is stored.
    if (owner_ && IsAlive()) owner_->GetWorld().ComponentEnabledChanged(*this);
}

}  // namespace nf
