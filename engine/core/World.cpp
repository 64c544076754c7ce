/*
 * Drives the life of scene objects and the order of a frame. Objects are owned by a parent, the
 * root list or the template list, and changes to them funnel through ActivationChanged, which
 * settles flags and then runs the enable and disable hooks. Enabled behaviours enter the frame and
 * physics lists and a start queue, which Step drains before dispatching. Destruction runs hooks at
 * once but parks the memory in the graveyard until Sweep, so raw pointers held by a running pass
 * stay valid.
 */
#include "engine/core/World.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/HookAccess.h"

namespace nf {

namespace {
// Worlds chain through previous_: making A and then B leaves B current, and destroying B makes A
// current again.
World* currentWorld = nullptr;

// Collects `root` and its subtree, parents before children.
void CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (int i = 0; i < root.ChildCount(); ++i)
        CollectTree(root.Child(i), out);
}
}  // namespace

World::World(WorldOptions options) : options_(std::move(options)), previous_(currentWorld) {
    if (options_.consoleLog) log_.AddSink(std::make_shared<ConsoleLogSink>());
    if (!options_.logFile.empty()) log_.AddSink(std::make_shared<FileLogSink>(options_.logFile));
    if (options_.randomSeed) random_.Seed(*options_.randomSeed);
    std::string dataRoot = options_.dataRoot;
    if (dataRoot.empty()) {
        // mkdtemp replaces the X characters in place, so afterwards the pattern holds the folder's
        // real path. If it fails, both dataRoot and temporaryRoot_ stay empty and the destructor
        // has no folder to remove.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ninefold-world-XXXXXX").string();
        if (mkdtemp(pattern.data())) temporaryRoot_ = dataRoot = pattern;
    }
    dataFolder_ = std::make_unique<DataFolder>(log_, dataRoot);
    // Tests the option and not the local dataRoot, so a world on a temporary folder passes an
    // empty path here.
    prefs_ = std::make_unique<Prefs>(
        log_, options_.dataRoot.empty() ? std::string() : dataFolder_->PathOf("prefs.db"));
    assets_ = std::make_unique<Assets>(*this, options_.assetsRoot);
    // Set last: while the members above are being built, Current() still returns the previous
    // world.
    currentWorld = this;
}

World::~World() {
    // Tear the scene down the way a closing game does, so every behaviour sees its disable and
    // destruction steps while the world's services still exist.
    UnloadScene(true);
    // Frees the destroyed scene while assets and services still exist. The second sweep below
    // frees whatever was added to the graveyard while the assets and templates went away.
    Sweep();
    assets_.reset();
    templates_.Clear();
    Sweep();
    // Newest first, so a service is gone before those made ahead of it. Service() builds exactly a
    // T under the key typeid(T), so the dynamic type read here finds the same entry.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        const auto& service = **it;
        services_.erase(std::type_index(typeid(service)));
    }
    serviceOrder_.clear();
    prefs_.reset();
    if (!temporaryRoot_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporaryRoot_, ignored);
    }
    if (currentWorld == this) currentWorld = previous_;
}

ClockRandom World::MakeClockRandom() {
    // With a clock seed of 100 the first generator gets 100, the next 101, which makes runs
    // repeatable without giving two generators the same sequence.
    if (options_.clockSeed) return ClockRandom(*options_.clockSeed + clockSeedsUsed_++);
    return ClockRandom();
}

World* World::Current() {
    return currentWorld;
}

Ref<SceneObject> World::CreateObject(std::string name, Ref<SceneObject> parent) {
    SceneObject* under = parent.Get();
    auto object =
        std::make_unique<SceneObject>(*this, std::move(name), under && under->isTemplate_);
    SceneObject* raw = object.get();
    if (under) {
        raw->parent_ = under;
        under->children_.Add(std::move(object));
    } else {
        AdoptRoot(std::move(object));
    }
    // Needs the parent link set above, because the active flag is derived from the parent's.
    ActivationChanged(*raw);
    return Ref<SceneObject>(raw);
}

Ref<SceneObject> World::CreateTemplate(std::string name) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name), true);
    SceneObject* raw = object.get();
    templates_.Add(std::move(object));
    return Ref<SceneObject>(raw);
}

void World::AdoptRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    (object->isTemplate_ ? templates_ : roots_).Add(std::move(object));
}

// Takes the object out of whichever list owns it and hands ownership to the caller. The list must
// be chosen before parent_ is cleared, since the link decides where to look.
std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    ObjectList& list =
        object.parent_ ? object.parent_->children_ : (object.isTemplate_ ? templates_ : roots_);
    std::unique_ptr<SceneObject> owned = list.Take(object);
    object.parent_ = nullptr;
    return owned;
}

// Recomputes activeInHierarchy_ for the subtree and runs hooks only where the flag changed.
// Parents come first in the tree, so each child reads a parent flag that is already up to date.
// For example, switching off a root whose child was already inactive runs disable hooks on the
// root alone.
void World::ActivationChanged(SceneObject& object) {
    std::vector<SceneObject*> tree;
    CollectTree(object, tree);
    // Settle every flag first so hooks see a consistent hierarchy, then call them in order.
    std::vector<SceneObject*> activated;
    std::vector<SceneObject*> deactivated;
    for (SceneObject* o : tree) {
        const bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : !o->isTemplate_;
        const bool active = o->activeSelf_ && parentActive && !o->isTemplate_ && !o->destroying_;
        if (active == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = active;
        (active ? activated : deactivated).push_back(o);
    }
    for (SceneObject* o : deactivated) {
        // A disable hook may destroy components and so erase them from components_; iterating over
        // a copy avoids a broken iterator. The copied pointers stay readable because destroyed
        // components wait in the graveyard.
        const std::vector<Component*> components = [&] {
            std::vector<Component*> list;
            for (auto& c : o->components_)
                list.push_back(c.get());
            return list;
        }();
        for (Component* c : components) {
            if (c->IsAlive() && !o->activeInHierarchy_) DeactivateComponent(*c, true);
        }
    }
    for (SceneObject* o : activated) {
        // Size and flag are read again on each round: a hook may add components, which are then
        // reached too, or deactivate the object, which ends the loop.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            if (!o->activeInHierarchy_) break;
            Component* c = o->components_[i].get();
            if (c->IsAlive()) ActivateComponent(*c);
        }
    }
}

// Create runs once in a component's life, even if it is disabled, and Enable follows only when it
// is enabled on an active object. The conditions are tested after Create because that hook may
// disable or destroy the component. Both flags are set before their hook, so a nested call does
// not run it twice.
void World::ActivateComponent(Component& component) {
    if (!component.created_) {
        component.created_ = true;
        HookAccess::Create(component);
    }
    if (component.IsAlive() && component.enabled_ && !component.enableCalled_ &&
        component.owner_->activeInHierarchy_) {
        component.enableCalled_ = true;
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) Register(*behaviour);
        HookAccess::Enable(component);
    }
}

void World::DeactivateComponent(Component& component, bool objectGoingAway) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (component.enableCalled_) {
        component.enableCalled_ = false;
        if (behaviour) Unregister(*behaviour);
        HookAccess::Disable(component);
    }
    // Disabling just the component leaves its routines running; they stop when the object is
    // deactivated or the component destroyed. This sits outside the test above so that it also
    // covers a behaviour that was already disabled.
    if (behaviour && objectGoingAway) behaviour->StopAllRoutines();
}

// A slot is the behaviour's index in the list, with -1 meaning absent, so registering twice adds
// nothing. Since started_ is kept when a behaviour is disabled, enabling it again does not queue
// another Start.
void World::Register(Behaviour& behaviour) {
    if (behaviour.wantsFrame_ && behaviour.frameSlot_ < 0) {
        behaviour.frameSlot_ = static_cast<std::int32_t>(frameList_.size());
        frameList_.push_back(&behaviour);
    }
    if (behaviour.wantsPhysicsStep_ && behaviour.physicsSlot_ < 0) {
        behaviour.physicsSlot_ = static_cast<std::int32_t>(physicsList_.size());
        physicsList_.push_back(&behaviour);
    }
    if (!behaviour.started_ && !behaviour.startQueued_) {
        behaviour.startQueued_ = true;
        startQueue_.emplace_back(&behaviour);
    }
}

// Entries are nulled, not erased, because Dispatch may be walking the list and other behaviours'
// slots are indices into it. Dispatch closes the gaps at the end of its pass.
void World::Unregister(Behaviour& behaviour) {
    if (behaviour.frameSlot_ >= 0) frameList_[behaviour.frameSlot_] = nullptr;
    if (behaviour.physicsSlot_ >= 0) physicsList_[behaviour.physicsSlot_] = nullptr;
    behaviour.frameSlot_ = -1;
    behaviour.physicsSlot_ = -1;
}

void World::ComponentAttached(Component& component) {
    // On an inactive object even Create waits, until ActivationChanged turns the object on.
    if (component.owner_->activeInHierarchy_) ActivateComponent(component);
}

void World::ComponentEnabledChanged(Component& component) {
    if (!component.owner_->activeInHierarchy_) return;
    if (component.enabled_) {
        ActivateComponent(component);
    } else {
        DeactivateComponent(component, false);
    }
}

// Builds the copied tree without running hooks or copying component fields. It records each
// original and its copy in `context`, and the component pairs in `pairs`, so the caller can copy
// fields once every target of a reference exists. The copy is never a template, even when the
// original is.
std::unique_ptr<SceneObject> World::CloneTree(
    const SceneObject& original, SceneObject* parent, CopyContext& context,
    std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto copy = std::make_unique<SceneObject>(*this, original.name_, false);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->parent_ = parent;
    copy->transform_.SetLocalPosition(original.transform_.LocalPosition());
    copy->transform_.SetLocalRotation(original.transform_.LocalRotation());
    copy->transform_.SetLocalScale(original.transform_.LocalScale());
    context.Map(&original, copy.get());
    for (const auto& component : original.components_) {
        if (!component->IsAlive()) continue;
        std::unique_ptr<Object> made = component->Type().Create();
        auto* typed = dynamic_cast<Component*>(made.get());
        if (!typed) {
            log_.Error("{0} on \"{1}\" cannot be copied: its type cannot be made by name",
                       component->Type().Name(), original.name_);
            continue;
        }
        // Hands ownership from the Object pointer to components_. The owner is set directly,
        // without ComponentAttached, so no hook runs on a half-built copy.
        made.release();
        typed->owner_ = copy.get();
        copy->components_.emplace_back(typed);
        context.Map(component.get(), typed);
        pairs.emplace_back(component.get(), typed);
    }
    original.children_.AnyOf([&](const SceneObject& child) {
        if (child.IsAlive()) copy->children_.Add(CloneTree(child, copy.get(), context, pairs));
        return false;
    });
    return copy;
}

Ref<SceneObject> World::Instantiate(const SceneObject& original, Ref<SceneObject> parent) {
    SceneObject* under = parent.Get();
    if (under && under->isTemplate_) {
        log_.Error("A copy of \"{0}\" cannot be placed inside the template \"{1}\"", original.name_,
                   under->name_);
        return {};
    }
    CopyContext context;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::unique_ptr<SceneObject> copy = CloneTree(original, under, context, pairs);
    // Every object and component of the copy exists now, so references can be remapped.
    for (const auto& [from, to] : pairs) {
        CopyFields(from->Type(), static_cast<Object*>(to), static_cast<const Object*>(from),
                   context);
    }
    SceneObject* raw = copy.get();
    if (under) {
        under->children_.Add(std::move(copy));
    } else {
        AdoptRoot(std::move(copy));
    }
    // Hooks run last, when fields are filled in and the copy is in its owner's list.
    ActivationChanged(*raw);
    return Ref<SceneObject>(raw);
}

Ref<SceneObject> World::Instantiate(const SceneObject& original, Vec3 position, float rotation,
                                    Ref<SceneObject> parent) {
    // Place the copy before its creation steps run, so they see where it is.
    SceneObject& source = const_cast<SceneObject&>(original);
    const bool wasActive = source.activeSelf_;
    Ref<SceneObject> copy;
    {
        // CloneTree copies activeSelf_, so switching the source off for a moment yields an
        // inactive copy and the inner call runs no hooks. The source gets its flag back at once,
        // and the copy gets it after being placed.
        source.activeSelf_ = false;
        copy = Instantiate(original, parent);
        source.activeSelf_ = wasActive;
    }
    if (!copy) return copy;
    copy->transform_.SetPosition(position);
    copy->transform_.SetRotation(rotation);
    copy->activeSelf_ = wasActive;
    if (wasActive) ActivationChanged(*copy);
    return copy;
}

// Marks the whole tree first, which makes ActivationChanged turn every object off and makes a
// nested Destroy on any of them return early. Everything is killed before the first Destroy hook,
// so a hook finds handles to the entire tree empty. Components whose Create never ran get no
// Destroy hook.
void World::Destroy(SceneObject& object) {
    if (!object.IsAlive() || object.destroying_) return;
    std::vector<SceneObject*> tree;
    CollectTree(object, tree);
    for (SceneObject* o : tree)
        o->destroying_ = true;
    ActivationChanged(object);
    std::unique_ptr<SceneObject> owned = Detach(object);
    std::vector<Component*> created;
    for (SceneObject* o : tree) {
        for (auto& c : o->components_) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) behaviour->StopAllRoutines();
            if (c->IsAlive() && c->created_) created.push_back(c.get());
            c->Kill();
        }
        o->Kill();
    }
    for (Component* c : created)
        HookAccess::Destroy(*c);
    if (owned) graveyard_.push_back(std::move(owned));
}

void World::Destroy(Component& component) {
    if (!component.IsAlive()) return;
    SceneObject& owner = *component.owner_;
    // The destruction of the owner already covers its components.
    if (owner.destroying_) return;
    DeactivateComponent(component, true);
    const bool created = component.created_;
    component.Kill();
    if (created) HookAccess::Destroy(component);
    // Searched only after the hooks, since they may have changed the vector. Moving the component
    // to the graveyard keeps the caller's reference valid until Sweep.
    const auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                                 [&](const auto& c) { return c.get() == &component; });
    if (it != owner.components_.end()) {
        graveyard_.push_back(std::move(*it));
        owner.components_.erase(it);
    }
}

void World::Destroy(SceneObject& object, float delaySeconds) {
    // The handle reads empty if the target is destroyed sooner, so the entry is then harmlessly
    // dropped.
    delayed_.push_back({Ref<Object>(&object), time_.GameTime() + delaySeconds});
}

void World::Destroy(Component& component, float delaySeconds) {
    delayed_.push_back({Ref<Object>(&component), time_.GameTime() + delaySeconds});
}

void World::Visit(const std::function<bool(SceneObject&)>& visit) const {
    std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
        // An inactive object hides its whole subtree, as its descendants can't be active either.
        if (!o.IsAlive() || !o.activeInHierarchy_) return false;
        if (visit(o)) return true;
        return o.children_.AnyOf(walk);
    };
    roots_.AnyOf(walk);
}

Ref<SceneObject> World::FindWithTag(std::string_view tag) const {
    Ref<SceneObject> found;
    Visit([&](SceneObject& o) {
        if (o.tag_ != tag) return false;
        found = Ref<SceneObject>(&o);
        return true;
    });
    return found;
}

Ref<SceneObject> World::Find(std::string_view name) const {
    Ref<SceneObject> found;
    Visit([&](SceneObject& o) {
        if (o.name_ != name) return false;
        found = Ref<SceneObject>(&o);
        return true;
    });
    return found;
}

void World::KeepAcrossLoads(SceneObject& object) {
    if (object.isTemplate_) return;
    if (object.parent_) {
        log_.Warning("\"{0}\" is kept across scene loads, so it moves to the scene root",
                     object.name_);
        // UnloadScene checks the kept flag on roots only, so a kept child would still go with its
        // parent.
        object.SetParent(nullptr);
    }
    object.keptAcrossLoads_ = true;
}

void World::UnloadScene() {
    UnloadScene(false);
}

void World::UnloadScene(bool everything) {
    // Destroy takes objects out of roots_, so they are collected before any is destroyed. One that
    // an earlier hook already destroyed is still in memory, and Destroy returns at once for it.
    std::vector<SceneObject*> doomed;
    roots_.AnyOf([&](SceneObject& root) {
        if (everything || !root.keptAcrossLoads_) doomed.push_back(&root);
        return false;
    });
    for (SceneObject* o : doomed)
        Destroy(*o);
}

void World::LoadScene(const std::function<void(World&)>& build) {
    UnloadScene();
    build(*this);
}

void World::RunStarts() {
    // Start hooks may enable new behaviours, which queue up while the batch runs; looping starts
    // those in the same call. Swapping the queue out keeps such additions from disturbing the
    // iteration.
    while (!startQueue_.empty()) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(startQueue_);
        for (const auto& ref : batch) {
            Behaviour* b = ref.Get();
            if (!b) continue;
            b->startQueued_ = false;
            // A behaviour disabled before its turn is skipped. As startQueued_ is already cleared,
            // enabling it later queues it again.
            if (b->started_ || !b->enableCalled_) continue;
            b->started_ = true;
            HookAccess::Start(*b);
        }
    }
}

namespace {
// Calls `step` on each behaviour present when the pass began; those arriving during the pass
// act from the next one. Drops behaviours that turn out not to override the step.
template <class Step, class Wants, class Slot>
void Dispatch(std::vector<Behaviour*>& list, Step step, Wants wants, Slot slot) {
    // Indices are used because a step may append to the list and reallocate it.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (!b || !HookAccess::Started(*b)) continue;
        step(*b);
        // The step may have unregistered the behaviour, or even registered it again in a later
        // slot; its slot is cleared only if this entry is still its own.
        if (list[i] == b && !wants(*b)) {
            list[i] = nullptr;
            slot(*b) = -1;
        }
    }
    // Close the gaps left by behaviours that went away, if any did.
    if (std::find(list.begin(), list.end(), nullptr) == list.end()) return;
    // Slides entries down and updates their slots: [A, null, C] becomes [A, C], with C's slot
    // going from 2 to 1.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        slot(*list[i]) = static_cast<std::int32_t>(kept);
        list[kept++] = list[i];
    }
    list.resize(kept);
}
}  // namespace

void World::RunFrameSteps() {
    Dispatch(
        frameList_, [](Behaviour& b) { HookAccess::Frame(b); },
        [](Behaviour& b) { return b.wantsFrame_; },
        [](Behaviour& b) -> std::int32_t& { return b.frameSlot_; });
}

void World::RunPhysicsSteps() {
    Dispatch(
        physicsList_, [](Behaviour& b) { HookAccess::PhysicsStep(b); },
        [](Behaviour& b) { return b.wantsPhysicsStep_; },
        [](Behaviour& b) -> std::int32_t& { return b.physicsSlot_; });
}

void World::RunDelayedDestruction() {
    if (delayed_.empty()) return;
    const double now = time_.GameTime();
    std::vector<Delayed> due;
    // Keeps entries that are still ahead of time and have a living target, and moves the rest to
    // the tail in the order they were requested. They leave delayed_ before any is destroyed,
    // because hooks may add new delayed entries. Empty targets fail both casts below and vanish.
    auto it = std::stable_partition(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
        return d.at > now + Time::kTolerance && d.target;
    });
    due.assign(std::make_move_iterator(it), std::make_move_iterator(delayed_.end()));
    delayed_.erase(it, delayed_.end());
    for (const auto& d : due) {
        Object* target = d.target.Get();
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            Destroy(*object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            Destroy(*component);
        }
    }
}

void World::Sweep() {
    graveyard_.clear();
}

void World::Step(float frameSeconds) {
    const int steps = time_.BeginFrame(frameSeconds);
    // Indexed loops: a service may make another service while it runs.
    for (std::size_t s = 0; s < serviceOrder_.size(); ++s)
        serviceOrder_[s]->BeginFrame();
    // A frame may have no physics step or several. Starts run inside each one, because a hook in
    // one step can enable behaviours that Dispatch would skip in the next until they have started.
    for (int i = 0; i < steps; ++i) {
        time_.BeginPhysicsStep();
        RunStarts();
        RunPhysicsSteps();
        for (std::size_t s = 0; s < serviceOrder_.size(); ++s)
            serviceOrder_[s]->PhysicsStep();
        routines_.ResumeAfterPhysicsStep();
        time_.EndPhysicsStep();
    }
    // Covers frames without a physics step and behaviours enabled during the last one.
    RunStarts();
    RunFrameSteps();
    routines_.ResumeFrame();
    for (std::size_t s = 0; s < serviceOrder_.size(); ++s)
        serviceOrder_[s]->LateFrame();
    // Comes after all frame work and before the sweep, so objects that fall due now are freed in
    // this same frame, ahead of drawing.
    RunDelayedDestruction();
    Sweep();
    for (std::size_t s = 0; s < serviceOrder_.size(); ++s)
        serviceOrder_[s]->Render();
}

}  // namespace nf
