#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldService.h"
#include "engine/platform/Assets.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace nf {

/// How a world is set up.
struct WorldOptions {
    bool consoleLog = true;             ///< write the log to standard error
    std::string logFile;                ///< also append the log to this file, when set
    std::string assetsRoot = "assets";  ///< where authored content is read from
    /// The persistent data folder (preferences store, saved files). Empty: a fresh temporary
    /// folder removed with the world, and a preferences store in memory (tests).
    std::string dataRoot;
    std::optional<std::uint64_t> randomSeed;  ///< seed of the shared source; else the clock
    std::optional<std::uint64_t> clockSeed;   ///< seed of clock-seeded generators; else the clock
};

/// Owns a scene and everything that runs it: clocks, routines, the type registry, assets, the
/// preferences store, the data folder, random sources and the log.
/// Nothing is global: the game's single instances live in a world, so every test builds a
/// fresh one. The most recently made world that still exists is the current one.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world, for code reached from static contexts (single instances); null when
    /// no world exists.
    static World* Current();

    /// The debug log.
    Log& GetLog() { return log_; }
    /// The clocks.
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    /// The reflected types known by name.
    TypeRegistry& Types() { return types_; }
    /// The timed routines.
    RoutineScheduler& Routines() { return routines_; }
    /// The asset library.
    Assets& GetAssets() { return *assets_; }
    /// The preferences store.
    Prefs& GetPrefs() { return *prefs_; }
    /// The persistent data folder.
    DataFolder& GetDataFolder() { return *dataFolder_; }
    /// The shared random source.
    Random& GetRandom() { return random_; }
    /// The service of type `T` (a WorldService made from `World&`), made on first use.
    template <class T>
    T& Service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_unique<T>(*this);
            serviceOrder_.push_back(slot.get());
        }
        return static_cast<T&>(*slot);
    }
    /// The service of type `T` if it was made, else null.
    template <class T>
    T* FindService() const {
        const auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    /// A new generator seeded from the clock (or, in tests, from the world's fixed seed, a
    /// different one each call).
    ClockRandom MakeClockRandom();

    /// Makes an active scene object at the origin, as a root or as the last child of `parent`
    /// (an object made under a template belongs to that template).
    Ref<SceneObject> CreateObject(std::string name, Ref<SceneObject> parent = {});
    /// Makes the root of a new template: a tree that is never active, only copied.
    Ref<SceneObject> CreateTemplate(std::string name);
    /// Copies an object and everything below it. References inside the copied tree point into
    /// the copy; the copies' creation and enable steps run inside this call. The copy keeps the
    /// original's local placement under `parent` (or at the root).
    Ref<SceneObject> Instantiate(const SceneObject& original, Ref<SceneObject> parent = {});
    /// Copies an object and places the copy at a world position and rotation.
    Ref<SceneObject> Instantiate(const SceneObject& original, Vec3 position, float rotation,
                                 Ref<SceneObject> parent = {});
    /// Copies a component's object; the result is the copy's matching component.
    template <class T>
    Ref<T> Instantiate(const T& component, Ref<SceneObject> parent = {}) {
        return CopyOf(component, Instantiate(component.Owner(), parent));
    }
    template <class T>
    Ref<T> Instantiate(const T& component, Vec3 position, float rotation,
                       Ref<SceneObject> parent = {}) {
        return CopyOf(component, Instantiate(component.Owner(), position, rotation, parent));
    }

    /// Destroys an object and its subtree at once: disable and destruction steps run now, every
    /// handle reads empty and lookups miss it; memory is reclaimed at the end of the frame.
    void Destroy(SceneObject& object);
    /// Destroys one component at once.
    void Destroy(Component& component);
    /// Destroys an object after that many seconds of game time.
    void Destroy(SceneObject& object, float delaySeconds);
    /// Destroys a component after that many seconds of game time.
    void Destroy(Component& component, float delaySeconds);

    /// The first active object with that tag, or empty.
    Ref<SceneObject> FindWithTag(std::string_view tag) const;
    /// The first active object with that name, or empty.
    Ref<SceneObject> Find(std::string_view name) const;
    /// The first active and enabled component of type `T`, or empty.
    template <class T>
    Ref<T> FindObjectOfType() const {
        Ref<T> found;
        Visit([&](SceneObject& object) {
            for (int i = 0; i < object.ComponentCount(); ++i) {
                auto* typed = dynamic_cast<T*>(&object.ComponentAt(i));
                if (typed && typed->IsAlive() && typed->Enabled()) {
                    found = Ref<T>(typed);
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    /// Every active and enabled component of type `T`, in scene order.
    template <class T>
    std::vector<Ref<T>> FindObjectsOfType() const {
        std::vector<Ref<T>> found;
        Visit([&](SceneObject& object) {
            for (int i = 0; i < object.ComponentCount(); ++i) {
                auto* typed = dynamic_cast<T*>(&object.ComponentAt(i));
                if (typed && typed->IsAlive() && typed->Enabled()) found.emplace_back(typed);
            }
            return false;
        });
        return found;
    }
    /// Number of root objects of the scene.
    int RootCount() const { return roots_.Count(); }
    /// The root object at `index`.
    SceneObject& Root(int index) const { return roots_.At(index); }

    /// Keeps a root object (and its subtree) alive across scene loads; an object with a parent
    /// is first moved to the root.
    void KeepAcrossLoads(SceneObject& object);
    /// Destroys every root object that is not kept across loads.
    void UnloadScene();
    /// Unloads the current scene, then builds the next one.
    void LoadScene(const std::function<void(World&)>& build);

    /// The slot in which the single instance of a class is registered.
    Ref<Object>& SingletonSlot(std::type_index type) { return singletons_[type]; }

    /// Runs one frame of `frameSeconds` real seconds: the services' frame start, physics steps
    /// (each with the behaviours' physics steps, the simulation and its contacts, and the
    /// routines waiting for it), frame steps, routines, the services' late frame, delayed
    /// destruction and cleanup, then drawing.
    void Step(float frameSeconds);

private:
    friend class SceneObject;
    friend class Component;

    template <class T>
    static Ref<T> CopyOf(const T& component, const Ref<SceneObject>& copy) {
        if (!copy) return {};
        const SceneObject& original = component.Owner();
        for (int i = 0; i < original.ComponentCount(); ++i) {
            if (&original.ComponentAt(i) == &component && i < copy->ComponentCount()) {
                return RefCast<T>(Ref<Component>(&copy->ComponentAt(i)));
            }
        }
        return copy->template GetComponent<T>();
    }

    // Pre-order walk over live, effectively active objects; stops when `visit` returns true.
    void Visit(const std::function<bool(SceneObject&)>& visit) const;

    void AdoptRoot(std::unique_ptr<SceneObject> object);
    void UnloadScene(bool everything);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void ActivationChanged(SceneObject& object);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component, bool objectGoingAway);
    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void ComponentAttached(Component& component);
    void ComponentEnabledChanged(Component& component);
    std::unique_ptr<SceneObject> CloneTree(
        const SceneObject& original, SceneObject* parent, CopyContext& context,
        std::vector<std::pair<const Component*, Component*>>& pairs);

    void RunStarts();
    void RunFrameSteps();
    void RunPhysicsSteps();
    void RunDelayedDestruction();
    void Sweep();

    struct Delayed {
        Ref<Object> target;
        double at;
    };

    WorldOptions options_;
    World* previous_;            // the world that was current before this one
    std::string temporaryRoot_;  // made for a world without a data folder, removed with it
    Log log_;
    Time time_;
    TypeRegistry types_;
    Random random_;
    std::uint64_t clockSeedsUsed_ = 0;
    std::unique_ptr<DataFolder> dataFolder_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Assets> assets_;
    RoutineScheduler routines_{log_, time_};
    // Services outlive the scene: objects still call them while they are torn down.
    std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::vector<WorldService*> serviceOrder_;
    ObjectList roots_;
    ObjectList templates_;
    std::vector<std::unique_ptr<Object>> graveyard_;  // destroyed, freed at the end of the frame
    std::vector<Behaviour*> frameList_;               // entries are nulled when a behaviour leaves
    std::vector<Behaviour*> physicsList_;             // the same, for physics steps
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Delayed> delayed_;
    std::unordered_map<std::type_index, Ref<Object>> singletons_;
};

}  // namespace nf
