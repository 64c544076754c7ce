#pragma once

#include <typeindex>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace ninefold {

/// Gives a behaviour class exactly one registered instance in the current world, found or made
/// on demand. The first instance to be created registers itself; later ones stay unregistered.
template <class T>
class Singleton : public nf::Behaviour {
    NF_OBJECT(Singleton, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<Singleton>& type) {
        type.Field("dontDestroy", &Singleton::dontDestroy);
    }

    /// Moves the registered instance to the scene root and keeps it across scene loads.
    bool dontDestroy = false;

    /// The registered instance: the first active one in the scene, or a fresh one on a new
    /// object named after the class when there is none.
    static T& Instance() {
        nf::World& world = CurrentWorld();
        nf::Ref<nf::Object>& slot = Slot(world);
        if (!slot) {
            if (auto found = world.FindObjectOfType<T>()) slot = found;
        }
        if (!slot) {
            const std::string& name = T::StaticType().Name();
            world.GetLog().Warning("No {0} in the scene: a blank one is made on demand", name);
            auto made = world.CreateObject(name)->template AddComponent<T>();
            slot = made;
        }
        return *static_cast<T*>(slot.Get());
    }

    /// The registered instance, or the first active one in the scene; empty when there is none.
    /// Never makes one: for code that runs while a scene is torn down, when a manager made on
    /// demand would start its services again only to be destroyed with the rest.
    static nf::Ref<T> Find() {
        nf::World& world = CurrentWorld();
        nf::Ref<nf::Object>& slot = Slot(world);
        if (!slot) {
            if (auto found = world.FindObjectOfType<T>()) slot = found;
        }
        if (!slot) return {};
        return nf::Ref<T>(static_cast<T*>(slot.Get()));
    }

protected:
    /// Registers this object as the instance unless one is registered already. A subclass with
    /// a creation step of its own calls this first.
    void OnCreate() override {
        nf::World& world = GetWorld();
        nf::Ref<nf::Object>& slot = Slot(world);
        if (!slot) {
            slot = nf::Ref<nf::Object>(static_cast<nf::Object*>(static_cast<T*>(this)));
            if (dontDestroy) {
                Owner().SetParent(nullptr);
                world.KeepAcrossLoads(Owner());
            }
        } else if (slot.Get() != static_cast<nf::Object*>(static_cast<T*>(this))) {
            world.GetLog().Warning(
                "A second {0} on \"{1}\" stays unregistered; the first one remains the instance",
                T::StaticType().Name(), Owner().Name());
        }
    }

private:
    static nf::World& CurrentWorld() {
        nf::World* world = nf::World::Current();
        if (!world) {
            std::fputs("[error] a single instance was asked for while no world exists\n", stderr);
            std::abort();
        }
        return *world;
    }
    static nf::Ref<nf::Object>& Slot(nf::World& world) {
        return world.SingletonSlot(std::type_index(typeid(T)));
    }
};

}  // namespace ninefold
