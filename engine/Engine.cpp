/*
 * Wires the engine's modules into one world: registers their types, then gives the input and
 * interface services callbacks through which they query each other and the physics world.
 */
#include "engine/Engine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace nf {

void InstallEngine(World& world) {
    RegisterPhysicsTypes(world.Types());
    RegisterRenderTypes(world.Types());
    RegisterUiTypes(world.Types());
    RegisterAudioTypes(world);
    world.Service<SpriteLibrary>();

    UiSystem& ui = world.Service<UiSystem>();
    // This callback and the next capture references, so neither may run once the world or its
    // interface service is gone.
    world.Service<Input>().SetUiCatches([&ui](float x, float y) { return ui.PointerOverUi(x, y); });
    ui.SetWorldPicker([&world](Vec2 screen) -> std::vector<Ref<SceneObject>> {
        const Ref<Camera> camera = Camera::Main(world);
        // Without a main camera a screen point has no place in the world, so nothing is picked.
        if (!camera) return {};
        const Vec2 at = camera->ScreenToWorld(Vec3{screen.x, screen.y, 0}).XY();
        return world.Service<PhysicsWorld>().ObjectsAt(at);
    });
}

}  // namespace nf
