/*
 * Keeps a list of flying particles that Play adds to, OnFrame moves and ages, and Draw shows as
 * tinted squares. Registration with the render system follows OnEnable and OnDisable, so drawing
 * happens only between the two. The particles store world positions, which is why moving the
 * object later does not affect them.
 */
#include "engine/render/ParticleBurst.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace nf {

namespace {

// Linear in each channel and not clamped: t = 0 gives `a`, t = 1 gives `b`. From 1 to 0 at t =
// 0.25 the result is 0.75.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

std::string ParticleBurst::AuthoredProblem() const {
    std::string problem = LimitProblem("count", count, kParticleCount);
    if (problem.empty()) problem = LimitProblem("lifetime", lifetime, kParticleLifetime);
    if (problem.empty()) problem = LimitProblem("speed", speed, kParticleSpeed);
    if (problem.empty()) problem = LimitProblem("size", size, kParticleSize);
    if (problem.empty()) problem = LimitProblem("gravity", gravity, kParticleGravity);
    return problem;
}

void ParticleBurst::Play() {
    if (!IsActiveAndEnabled()) return;
    // A generator of its own, not the world's shared source: whether an effect played must never
    // change the draws the game logic sees.
    Pcg32 random(GetWorld().GetTime().FrameCount(), bursts_++);
    const Vec2 origin = GetTransform().Position().XY();
    const auto unit = [&] { return UnitFloat(random.Next()); };
    for (int i = 0; i < count; ++i) {
        const float angle = unit() * 360.0f;
        // The fixed shares keep particles from stalling or vanishing at once. With speed 3 and a
        // draw of 0.5 the pace is 3 * 0.7 = 2.1.
        const float pace = speed * (0.4f + 0.6f * unit());
        const float life = lifetime * (0.7f + 0.3f * unit());
        // Draw divides by the life, so a particle without a positive one is never stored; written
        // this way round, the test also drops NaN.
        if (!(life > 0)) continue;
        particles_.push_back({origin, Rotate({pace, 0}, angle), 0.0f, life});
    }
}

float ParticleBurst::DrawDepth() const {
    return GetTransform().Position().z;
}

void ParticleBurst::OnEnable() {
    // Registered before Play, so a burst thrown on enabling is already in the list that gets
    // drawn.
    GetWorld().Service<RenderSystem>().Add(*this);
    if (playOnEnable) Play();
}

void ParticleBurst::OnDisable() {
    GetWorld().Service<RenderSystem>().Remove(*this);
    particles_.clear();
}

void ParticleBurst::OnFrame() {
    const float dt = GetWorld().GetTime().DeltaTime();
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        // Velocity changes before position, so this frame's pull already counts in this frame's
        // move.
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.age += dt;
    }
    // Removing particles at the end of their life keeps age / life below 1 when Draw mixes the
    // colours.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

bool ParticleBurst::Draw(const DrawContext& context) {
    if (particles_.empty()) return false;
    Sprite* picture = sprite ? sprite.Get() : GetWorld().Service<SpriteLibrary>().Dot().Get();
    const Bounds extent{{0, 0}, {size * 0.5f, size * 0.5f}};
    bool drawn = false;
    for (const Particle& p : particles_) {
        if (!Bounds{p.position, extent.extents}.Intersects(context.view)) continue;
        context.DrawSprite(*picture, p.position, {size, size}, 0, false, false,
                           Mix(startColor, endColor, p.age / p.life));
        drawn = true;
    }
    return drawn;
}

}  // namespace nf
