/*
 * Maintains an object's place in the tree, its switch and its components, and reports each change
 * to the world, which brings activation up to date. Ownership moves as a unique pointer between
 * the world's roots and the parents' child lists, while parent_ is a plain back pointer.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace nf {

SceneObject::SceneObject(World& world, std::string name, bool isTemplate)
    : world_(world), name_(std::move(name)), isTemplate_(isTemplate) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        world_.GetLog().Error("Physics layer {0} of \"{1}\" is outside 0..31", layer, name_);
        layer = std::clamp(layer, 0, 31);
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    activeSelf_ = active;
    world_.ActivationChanged(*this);
}

void SceneObject::SetParent(Ref<SceneObject> parent, bool keepWorldPlacement) {
    if (!IsAlive() || destroying_) return;
    SceneObject* target = parent.Get();
    if (target == parent_) return;
    // Walking up from the target also refuses the object itself as parent. With A above B above C,
    // moving A under C visits C, B, then A and stops.
    for (const SceneObject* p = target; p; p = p->parent_) {
        if (p == this) {
            world_.GetLog().Error("\"{0}\" cannot become a child of its own descendant \"{1}\"",
                                  name_, target->name_);
            return;
        }
    }
    if (target && target->isTemplate_ != isTemplate_) {
        world_.GetLog().Error("\"{0}\" cannot move between a template and the scene", name_);
        return;
    }
    // Read before the detach, while the old parent still determines the world placement.
    const Vec3 position = transform_.Position();
    const float rotation = transform_.Rotation();
    // From here this local pointer owns the object, so both branches must hand it on or it would
    // be destroyed on return.
    std::unique_ptr<SceneObject> self = world_.Detach(*this);
    if (target) {
        parent_ = target;
        target->children_.Add(std::move(self));
    } else {
        world_.AdoptRoot(std::move(self));
    }
    if (keepWorldPlacement) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
    }
    // A new parent can change the effective activity though activeSelf_ stays the same. Placement
    // is restored first, so steps run from here see the final position.
    world_.ActivationChanged(*this);
}

Ref<SceneObject> SceneObject::FindChild(std::string_view name) const {
    Ref<SceneObject> found;
    children_.AnyOf([&](SceneObject& child) {
        if (child.name_ != name) return false;
        found = Ref<SceneObject>(&child);
        return true;
    });
    return found;
}

int SceneObject::SiblingIndex() const {
    // Reading the owner's count closes its gaps, which brings this object's slot up to date.
    if (parent_) {
        parent_->children_.Count();
    } else {
        world_.RootCount();
    }
    return static_cast<int>(listSlot_);
}

Ref<Component> SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return Ref<Component>(raw);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The owner must be set before the world is told, because creation and enable steps may run
    // inside that call and reach the world through it.
    added.owner_ = this;
    components_.push_back(std::move(component));
    world_.ComponentAttached(added);
}

}  // namespace nf
