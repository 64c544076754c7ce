#include "game/core/DebugManagers.h"

#include <array>

#include "engine/core/World.h"

namespace ninefold {

void DebugManagers::OnStart() {
    nf::Log& log = GetWorld().GetLog();
    log.Info("MANAGERS");
    const std::array<const nf::Ref<nf::SceneObject>*, 5> managers{&manager1, &manager2, &manager3,
                                                                  &manager4, &manager5};
    for (std::size_t i = 0; i < managers.size(); ++i) {
        // An unauthored or destroyed slot is listed with an empty name rather than skipped, so
        // the numbering still matches the fields.
        const nf::Ref<nf::SceneObject>& manager = *managers[i];
        log.Info("{0} {1}", i + 1, manager ? manager->Name() : std::string());
    }
    log.Info("ENDMANAGERS");
}

}  // namespace ninefold
