#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace nf {
class World;
}

namespace ninefold::app {

/// Shows and hides the tester's panel on F1. It sits on an object of its own that stays active,
/// since the hidden panel gets no frame steps.
class DebugPanelKey : public nf::Behaviour {
    NF_OBJECT(DebugPanelKey, nf::Behaviour)

public:
    nf::Ref<nf::SceneObject> panel;  ///< the copy of the "TestLevelUI" template

protected:
    void OnFrame() override;
};

/// Puts a hidden copy of the tester's panel (the "TestLevelUI" template) into the world with the
/// F1 key that shows it; only the developer flag `--debug` calls this, so players never meet it.
/// Returns the panel, or empty with a logged error when the template cannot be read.
nf::Ref<nf::SceneObject> AddDebugPanel(nf::World& world);

}  // namespace ninefold::app
