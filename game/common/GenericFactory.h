#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace ninefold {

/// Makes new objects by copying an authored template; keeps nothing of what it made.
template <class T>
class GenericFactory : public nf::Behaviour {
    NF_OBJECT(GenericFactory, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<GenericFactory>& type) {
        type.Field("template", &GenericFactory::template_);
    }

    /// The template that is copied ("template" in data; the word is reserved in C++).
    nf::Ref<T> template_;

    /// A new copy of the template's whole object at the template's own position and rotation,
    /// with no parent; empty (with a logged error) when no template is set.
    nf::Ref<T> GetNewInstance() {
        if (!template_) {
            GetWorld().GetLog().Error("{0} on \"{1}\" has no template to copy", Type().Name(),
                                      Owner().Name());
            return {};
        }
        const nf::Transform& placement = template_->Owner().GetTransform();
        return GetWorld().Instantiate(*template_, placement.Position(), placement.Rotation());
    }
};

}  // namespace ninefold
