/*
 * Puts a copy of the panel template into the world, switches it off, and pairs it with a separate
 * key object whose frame step flips the panel's active state.
 */
#include "app/DebugPanel.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace ninefold::app {

void DebugPanelKey::OnFrame() {
    if (!panel || !GetWorld().Service<nf::Input>().KeyPressedThisFrame(SDLK_F1)) return;
    panel->SetActive(!panel->ActiveSelf());
}

nf::Ref<nf::SceneObject> AddDebugPanel(nf::World& world) {
    const auto original = world.GetAssets().LoadTemplate("TestLevelUI");
    // A template that did not load gives an empty ref, so both failures share the error branch
    // below.
    const auto panel = original ? world.Instantiate(*original) : nf::Ref<nf::SceneObject>();
    if (!panel) {
        world.GetLog().Error("The tester's panel cannot be read: no TestLevelUI template");
        return {};
    }
    panel->SetActive(false);
    world.CreateObject("DebugPanelKey")->AddComponent<DebugPanelKey>()->panel = panel;
    world.GetLog().Info("The tester's panel is ready: F1 shows and hides it");
    return panel;
}

}  // namespace ninefold::app
