#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflect/Json.h"

namespace nf {

class Object;
class ReadContext;
class WriteContext;
class CopyContext;

/// One reflected member of a class: how to read it from JSON, write it to JSON and copy it.
class Field {
public:
    explicit Field(std::string name) : name_(std::move(name)) {}
    virtual ~Field() = default;
    /// The member's name in code and in data files.
    const std::string& Name() const { return name_; }
    /// Reads the member of `object` from `value`; false (with the error in `context`) on bad data.
    virtual bool Read(void* object, const Json& value, ReadContext& context) const = 0;
    /// Writes the member of `object` as JSON.
    virtual Json Write(const void* object, WriteContext& context) const = 0;
    /// Copies the member from `source` to `target`, remapping references through `context`.
    virtual void Copy(void* target, const void* source, CopyContext& context) const = 0;

private:
    std::string name_;
};

/// What the engine knows of a reflected class: its name, base, factory and field list.
class TypeInfo {
public:
    using Factory = std::unique_ptr<Object> (*)();

    TypeInfo(std::string name, const TypeInfo* base, Factory factory)
        : name_(std::move(name)), base_(base), factory_(factory) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    /// The class name as written in data files.
    const std::string& Name() const { return name_; }
    /// The reflected base class, or null.
    const TypeInfo* Base() const { return base_; }
    /// True when this type is `other` or derives from it.
    bool IsA(const TypeInfo& other) const;
    /// A new default-constructed instance, or null for abstract types and plain records.
    std::unique_ptr<Object> Create() const;
    /// True when Create can make instances.
    bool IsCreatable() const { return factory_ != nullptr; }
    /// The fields declared by this class itself, in declaration order.
    const std::vector<std::unique_ptr<Field>>& OwnFields() const { return fields_; }
    /// The field of that name declared here or in a base, or null.
    const Field* FindField(std::string_view name) const;
    /// Calls `visit` for every field, base classes' fields first, each in declaration order.
    template <class F>
    void ForEachField(F&& visit) const {
        if (base_) base_->ForEachField(visit);
        for (const auto& field : fields_)
            visit(*field);
    }
    /// Adds a field; used while the type is being described.
    void AddField(std::unique_ptr<Field> field) { fields_.push_back(std::move(field)); }

private:
    std::string name_;
    const TypeInfo* base_;
    Factory factory_;
    std::vector<std::unique_ptr<Field>> fields_;
};

template <class C>
class TypeBuilder;

namespace detail {
template <class C>
const TypeInfo* BaseTypeOf() {
    if constexpr (requires { typename C::ReflectBase; }) {
        using B = typename C::ReflectBase;
        if constexpr (std::is_void_v<B>) {
            return nullptr;
        } else {
            return &B::StaticType();
        }
    } else {
        return nullptr;
    }
}

template <class C>
TypeInfo::Factory FactoryOf() {
    if constexpr (std::is_base_of_v<Object, C> && !std::is_abstract_v<C> &&
                  std::is_default_constructible_v<C>) {
        return []() -> std::unique_ptr<Object> { return std::make_unique<C>(); };
    } else {
        return nullptr;
    }
}
}  // namespace detail

/// Builds the TypeInfo of `C` once: name, base, factory and the fields its `Reflect` declares.
template <class C>
const TypeInfo& BuildTypeInfo(const char* name) {
    static TypeInfo info(name, detail::BaseTypeOf<C>(), detail::FactoryOf<C>());
    static const bool described = [] {
        TypeBuilder<C> builder(info);
        if constexpr (requires { C::Reflect(builder); }) C::Reflect(builder);
        return true;
    }();
    (void)described;
    return info;
}

}  // namespace nf

/// Declares a reflected class deriving a reflected base (a component, behaviour or data asset).
/// The class may declare `static void Reflect(nf::TypeBuilder<Class>&)` to list its fields.
#define NF_OBJECT(Class, BaseClass)                \
public:                                            \
    using ReflectBase = BaseClass;                 \
    static const ::nf::TypeInfo& StaticType() {    \
        return ::nf::BuildTypeInfo<Class>(#Class); \
    }                                              \
    const ::nf::TypeInfo& Type() const override {  \
        return StaticType();                       \
    }

/// Declares a reflected plain record (a value type with a field list and no base).
#define NF_RECORD(Class)                           \
public:                                            \
    using ReflectBase = void;                      \
    static const ::nf::TypeInfo& StaticType() {    \
        return ::nf::BuildTypeInfo<Class>(#Class); \
    }
