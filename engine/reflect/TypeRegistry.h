#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/reflect/TypeInfo.h"

namespace nf {

/// Finds reflected types by the names data files use, so behaviours and data assets can be made
/// from a type name. Each world has its own.
class TypeRegistry {
public:
    /// Makes `T` known by its name.
    template <class T>
    void Add() {
        Add(T::StaticType());
    }
    /// Makes a type known by its name; a second type of the same name replaces the first.
    void Add(const TypeInfo& type) { types_[type.Name()] = &type; }
    /// The type of that name, or null.
    const TypeInfo* Find(std::string_view name) const {
        const auto it = types_.find(std::string(name));
        return it == types_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::string, const TypeInfo*> types_;
};

}  // namespace nf
