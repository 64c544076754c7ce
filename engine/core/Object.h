#pragma once

#include <cstdint>
#include <string>

namespace nf {

class Object;
class TypeInfo;

namespace detail {
/// The shared cell a handle reads through: it outlives its object and is emptied when the object
/// dies, so a handle can never reach freed memory. Counted by hand: everything runs on the main
/// thread.
struct Anchor {
    Object* target = nullptr;
    std::uint32_t handles = 0;
};
}  // namespace detail

/// Base of everything a handle can point to: scene objects, components and data assets.
class Object {
public:
    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False once the object has been destroyed (it may still be waiting to be freed).
    bool IsAlive() const { return alive_; }
    /// The reflected type, for objects that have one (components, data assets), else null.
    virtual const TypeInfo* ReflectedType() const { return nullptr; }

protected:
    /// Marks the object dead: every handle to it reads as empty from now on.
    void Kill();

private:
    template <class>
    friend class Ref;
    detail::Anchor* AnchorForHandle();

    detail::Anchor* anchor_ =
        nullptr;  // made on the first handle, so unreferenced objects pay nothing
    bool alive_ = true;
};

}  // namespace nf
