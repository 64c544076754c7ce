/*
 * Copies the screens' template and gives the copy's `UIRoot` to a new state machine on a separate
 * object. The machine is created last, so a failed build never leaves one without views.
 */
#include "game/core/BuildScreens.h"

#include "engine/core/World.h"
#include "game/core/StateMachine.h"
#include "game/core/UIRoot.h"

namespace ninefold {

nf::Ref<StateMachine> BuildScreens(nf::World& world) {
    const nf::Ref<nf::SceneObject> original = world.GetAssets().LoadTemplate("UIRoot");
    const nf::Ref<nf::SceneObject> screens = original ? world.Instantiate(*original) : nullptr;
    const nf::Ref<UIRoot> ui = screens ? screens->GetComponent<UIRoot>() : nullptr;
    if (!ui) {
        world.GetLog().Error("The screens cannot be built: no UIRoot template with a UIRoot");
        // A copy without a `UIRoot` is removed again, so the failure leaves no stray screens
        // behind.
        if (screens) world.Destroy(*screens);
        return {};
    }
    const nf::Ref<nf::SceneObject> holder = world.CreateObject("StateMachine");
    const nf::Ref<StateMachine> machine = holder->AddComponent<StateMachine>();
    // Has to be set before the first activation step, when the machine enters the menu.
    machine->ui = ui;
    return machine;
}

}  // namespace ninefold
