#pragma once

#include <memory>
#include <type_traits>
#include <vector>

namespace ninefold {

/// Base of plain objects whose methods sit in listener slots. A slot never reaches one that is
/// gone: a state replaced while its own click is being handled is simply skipped.
class SlotTarget {
public:
    SlotTarget() = default;
    SlotTarget(const SlotTarget&) = delete;
    SlotTarget& operator=(const SlotTarget&) = delete;
    virtual ~SlotTarget() = default;

private:
    friend class Listener;
    std::shared_ptr<const char> life_ = std::make_shared<const char>();
};

/// A parameterless method bound to its object. Two listeners are equal when they bind the same
/// method of the same object, so what was combined into a slot can be removed again.
class Listener {
public:
    /// Binds `Method` (a `void ()` member of `C`) of `target`.
    template <auto Method, class C>
    static Listener Of(C& target) {
        static_assert(std::is_base_of_v<SlotTarget, C>, "listeners bind slot targets");
        Listener listener;
        listener.target_ = &target;
        listener.life_ = static_cast<const SlotTarget&>(target).life_;
        listener.thunk_ = [](void* object) { (static_cast<C*>(object)->*Method)(); };
        return listener;
    }
    /// Calls the method; false (and nothing called) once its object is gone.
    bool Invoke() const;

    friend bool operator==(const Listener& a, const Listener& b) {
        return a.thunk_ == b.thunk_ && a.target_ == b.target_ && !a.life_.owner_before(b.life_) &&
               !b.life_.owner_before(a.life_);
    }

private:
    void* target_ = nullptr;
    std::weak_ptr<const char> life_;
    void (*thunk_)(void*) = nullptr;
};

/// A multicast listener slot: a list of parameterless callbacks, possibly empty, that states
/// combine their handlers into and remove them from again.
class ListenerSlot {
public:
    /// Adds a listener at the end; a listener combined twice is called twice.
    void Combine(const Listener& listener) { listeners_.push_back(listener); }
    /// Takes out the last copy of a listener; one that is not there is ignored.
    void Remove(const Listener& listener);
    /// True when no listener is in the slot.
    bool Empty() const { return listeners_.empty(); }
    /// Number of listeners, copies included.
    int Count() const { return static_cast<int>(listeners_.size()); }
    /// Number of copies of one listener.
    int CountOf(const Listener& listener) const;
    /// Calls every listener in order. The call walks the slot as it was when it began, so a
    /// handler may combine or remove listeners (its own included) while it runs.
    void Invoke() const;

private:
    std::vector<Listener> listeners_;
};

}  // namespace ninefold
