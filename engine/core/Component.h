#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/TypeInfo.h"

namespace nf {

class SceneObject;
class World;
class Transform;

/// A part of a scene object: it lives and dies with its object and is switched on and off with
/// it. Engine parts (bodies, renderers) and the game's behaviours both derive from it.
class Component : public Object {
public:
    using ReflectBase = void;
    static const TypeInfo& StaticType() { return BuildTypeInfo<Component>("Component"); }
    static void Reflect(TypeBuilder<Component>& type) {
        type.Field("enabled", &Component::enabled_);
    }
    /// The reflected type of this component.
    virtual const TypeInfo& Type() const = 0;
    const TypeInfo* ReflectedType() const final { return &Type(); }

    /// The scene object this component belongs to.
    SceneObject& Owner() const { return *owner_; }
    /// The owner's transform.
    Transform& GetTransform() const;
    /// The world the owner lives in.
    World& GetWorld() const;

    /// The component's own switch; a disabled component gets no calls but its destruction.
    bool Enabled() const { return enabled_; }
    /// Switches the component on or off, with its enable or disable step if its object is active.
    void SetEnabled(bool enabled);
    /// True when the component is enabled and its object is effectively active.
    bool IsActiveAndEnabled() const;

    /// The first component of type `T` on the same object.
    template <class T>
    Ref<T> GetComponent() const;

    /// What is wrong with the numbers a template gave it, as "key: problem", or empty. The
    /// template loader asks once the component's fields are read, and switches a component with
    /// a problem off (with a logged error naming the file and the key), so a slip of the pen that
    /// would size too much work costs nothing instead.
    virtual std::string AuthoredProblem() const { return {}; }

protected:
    /// Once, when the component first exists on an active object. The owner and its other
    /// components exist; other components may not have had their creation step yet.
    virtual void OnCreate() {}
    /// After creation and every time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Every time the component stops being active and enabled (before destruction too).
    virtual void OnDisable() {}
    /// Once, when the component or its object is destroyed, if it had its creation step. Handles
    /// to it already read as empty.
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;
    friend struct HookAccess;

    SceneObject* owner_ = nullptr;  // set before any call reaches the component; never null then
    bool enabled_ = true;           // the authored switch
    bool created_ = false;          // creation step ran
    bool enableCalled_ = false;     // enable step ran and no disable step since
};

}  // namespace nf
