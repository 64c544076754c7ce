#pragma once

namespace nf {

class World;

/// An engine module that lives in a world (physics, rendering, interface, input, audio, tweens)
/// and runs at fixed points of the world's frame. The world makes each service on first use
/// and keeps it until the world ends; services run in the order they were made.
class WorldService {
public:
    explicit WorldService(World& world) : world_(world) {}
    virtual ~WorldService() = default;
    WorldService(const WorldService&) = delete;
    WorldService& operator=(const WorldService&) = delete;

    /// The world this service belongs to.
    World& GetWorld() const { return world_; }

    /// First thing in every frame, before any physics step (input settles its axes here).
    virtual void BeginFrame() {}
    /// Once per physics step, after the behaviours' physics steps: the simulation advances and
    /// its contacts are delivered.
    virtual void PhysicsStep() {}
    /// Every frame after the behaviours' frame steps and the routines (tweens advance here).
    virtual void LateFrame() {}
    /// Last in every frame, after destroyed objects are gone: drawing.
    virtual void Render() {}

private:
    World& world_;
};

}  // namespace nf
