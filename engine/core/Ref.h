#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace nf {

/// A destroy-aware handle to an object: reads as empty once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    /// An empty handle.
    Ref(std::nullptr_t) {}
    /// A handle to a live object (or an empty one for null or a dead object).
    Ref(T* object) : anchor_(object ? AnchorOf(object) : nullptr) { Retain(); }
    /// A handle to a live object.
    Ref(T& object) : Ref(&object) {}
    Ref(const Ref& other) : anchor_(other.anchor_) { Retain(); }
    Ref(Ref&& other) noexcept : anchor_(other.anchor_) { other.anchor_ = nullptr; }
    /// Widening from a handle of a derived type.
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : Ref(other.Get()) {}
    ~Ref() { Release(); }

    Ref& operator=(const Ref& other) {
        if (anchor_ != other.anchor_) {
            Release();
            anchor_ = other.anchor_;
            Retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            anchor_ = other.anchor_;
            other.anchor_ = nullptr;
        }
        return *this;
    }

    /// The object, or null when the handle is empty or the object was destroyed.
    T* Get() const {
        return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr;
    }
    /// The object; the handle must not be empty.
    T* operator->() const { return Checked(); }
    /// The object; the handle must not be empty.
    T& operator*() const { return *Checked(); }
    /// True while the object is alive.
    explicit operator bool() const { return Get() != nullptr; }

    /// Two handles are equal when they read the same object (every empty handle is equal).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class>
    friend class Ref;

    static detail::Anchor* AnchorOf(Object* object) { return object->AnchorForHandle(); }
    T* Checked() const {
        T* object = Get();
        if (!object) EmptyHandle();
        return object;
    }
    [[noreturn]] static void EmptyHandle();
    void Retain() {
        if (anchor_) ++anchor_->handles;
    }
    void Release() {
        if (anchor_ && --anchor_->handles == 0 && !anchor_->target) delete anchor_;
        anchor_ = nullptr;
    }

    detail::Anchor* anchor_ = nullptr;
};

namespace detail {
[[noreturn]] void ReportEmptyHandle();
}

template <class T>
void Ref<T>::EmptyHandle() {
    detail::ReportEmptyHandle();
}

/// The handle as a handle of a derived type, or empty when the object is not of that type.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace nf
