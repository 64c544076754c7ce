#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ninefold {

/// A start-up aid: lists the five authored manager objects in the log, so a tester reading it
/// sees which objects the scene was built with.
class DebugManagers : public nf::Behaviour {
    NF_OBJECT(DebugManagers, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<DebugManagers>& type) {
        type.Field("manager1", &DebugManagers::manager1)
            .Field("manager2", &DebugManagers::manager2)
            .Field("manager3", &DebugManagers::manager3)
            .Field("manager4", &DebugManagers::manager4)
            .Field("manager5", &DebugManagers::manager5);
    }

    nf::Ref<nf::SceneObject> manager1;  ///< listed first
    nf::Ref<nf::SceneObject> manager2;  ///< listed second
    nf::Ref<nf::SceneObject> manager3;  ///< listed third
    nf::Ref<nf::SceneObject> manager4;  ///< listed fourth
    nf::Ref<nf::SceneObject> manager5;  ///< listed fifth

protected:
    void OnStart() override;
};

}  // namespace ninefold
