/*
 * Type tests and field lookups walk from a type up its base chain, so the most derived match wins.
 */
#include "engine/reflect/TypeInfo.h"

#include "engine/core/Object.h"

namespace nf {

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        // Types compare by address, not name, which relies on one TypeInfo per class.
        if (t == &other) return true;
    }
    return false;
}

std::unique_ptr<Object> TypeInfo::Create() const {
    return factory_ ? factory_() : nullptr;
}

const Field* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        for (const auto& field : t->fields_) {
            if (field->Name() == name) return field.get();
        }
    }
    return nullptr;
}

}  // namespace nf
