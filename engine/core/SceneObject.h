#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectList.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace nf {

class World;

/// A thing in the scene: named, tagged, on a physics layer, switched on or off, placed in a tree
/// of parents and ordered children, carrying a transform and an ordered list of components.
/// The world owns root objects, every object owns its children and its components.
class SceneObject final : public Object {
public:
    SceneObject(World& world, std::string name, bool isTemplate);
    ~SceneObject() override;

    /// The world the object lives in.
    World& GetWorld() const { return world_; }
    /// The object's name.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The object's tag ("Player", "Enemy", "MainCamera", or empty).
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    /// The physics layer number, 0 to 31.
    int Layer() const { return layer_; }
    /// Sets the physics layer; numbers outside 0..31 are clamped with a logged error.
    void SetLayer(int layer);

    /// The object's own switch.
    bool ActiveSelf() const { return activeSelf_; }
    /// True when the object and all its ancestors are switched on (never for templates).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object on or off, running enable or disable steps down its subtree.
    void SetActive(bool active);
    /// True for objects of a template: they are never active and never called.
    bool IsTemplate() const { return isTemplate_; }

    /// The object's transform.
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    /// The parent, or empty for a root object.
    Ref<SceneObject> Parent() const { return Ref<SceneObject>(parent_); }
    /// Moves the object under a new parent (empty: to the scene root) at the end of its list of
    /// children, keeping its world position and rotation when `keepWorldPlacement` is set.
    void SetParent(Ref<SceneObject> parent, bool keepWorldPlacement = true);
    /// Number of children.
    int ChildCount() const { return children_.Count(); }
    /// The child at `index` (0 is the first).
    SceneObject& Child(int index) const { return children_.At(index); }
    /// The first child of that name, or empty.
    Ref<SceneObject> FindChild(std::string_view name) const;
    /// Index among the parent's children (or among the roots).
    int SiblingIndex() const;

    /// Adds a component. On an active object its creation and enable steps run inside this call.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return Ref<T>(raw);
    }
    /// Adds a component made elsewhere (a copy, a component made by type name).
    Ref<Component> AddComponent(std::unique_ptr<Component> component);
    /// The first live component of type `T`, or empty.
    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& c : components_) {
            if (!c->IsAlive()) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) return Ref<T>(typed);
        }
        return {};
    }
    /// Every live component of type `T`, in order.
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        for (const auto& c : components_) {
            if (!c->IsAlive()) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) found.emplace_back(typed);
        }
        return found;
    }
    /// The first component of type `T` on this object or below it (depth first); inactive
    /// objects are searched only when `includeInactive` is set.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_ || isTemplate_) {
            if (auto found = GetComponent<T>()) return found;
        }
        Ref<T> found;
        children_.AnyOf([&](const SceneObject& child) {
            if (!child.IsAlive() || (!includeInactive && !child.activeSelf_)) return false;
            found = child.template GetComponentInChildren<T>(includeInactive);
            return static_cast<bool>(found);
        });
        return found;
    }
    /// Number of components, live or being destroyed.
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    /// The component at `index`.
    Component& ComponentAt(int index) const { return *components_.at(index); }

    /// True when the object survives scene loads.
    bool KeptAcrossLoads() const { return keptAcrossLoads_; }

private:
    friend class World;
    friend struct SceneObjectAccess;
    friend class ObjectList;

    void Attach(std::unique_ptr<Component> component);

    World& world_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_;
    bool keptAcrossLoads_ = false;
    bool destroying_ = false;
    SceneObject* parent_ = nullptr;  // the owner of this object, or null at the root
    ObjectList children_;
    std::size_t listSlot_ = 0;  // position in the list that owns this object
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
};

template <class T>
Ref<T> Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace nf
