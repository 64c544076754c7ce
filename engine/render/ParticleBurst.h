#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Limits.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace nf {

inline constexpr Limit kParticleCount{0, 512};       ///< particles a burst throws
inline constexpr Limit kParticleLifetime{0, 10};     ///< a particle's longest life, seconds
inline constexpr Limit kParticleSpeed{0, 100};       ///< start speed, world units per second
inline constexpr Limit kParticleSize{0, 4};          ///< a particle's width and height, world units
inline constexpr Limit kParticleGravity{-100, 100};  ///< pull, world units per second squared

/// Throws out a burst of small particles from its object's position when played: each flies off
/// in a random direction, falls under its own gravity and fades from the start colour to the end
/// colour over its lifetime. Particles live in the world, in game time, and do not follow the
/// object once thrown; they vanish when the burst is disabled.
class ParticleBurst final : public Behaviour, public Drawable {
    NF_OBJECT(ParticleBurst, Behaviour)

public:
    static void Reflect(TypeBuilder<ParticleBurst>& type) {
        type.Field("count", &ParticleBurst::count)
            .Field("speed", &ParticleBurst::speed)
            .Field("lifetime", &ParticleBurst::lifetime)
            .Field("size", &ParticleBurst::size)
            .Field("startColor", &ParticleBurst::startColor)
            .Field("endColor", &ParticleBurst::endColor)
            .Field("gravity", &ParticleBurst::gravity)
            .Field("sprite", &ParticleBurst::sprite)
            .Field("sortingOrder", &ParticleBurst::sortingOrder)
            .Field("playOnEnable", &ParticleBurst::playOnEnable);
    }

    int count = 16;                ///< particles per burst
    float speed = 3;               ///< fastest start speed, world units per second
    float lifetime = 0.6f;         ///< longest life of a particle, seconds
    float size = 0.15f;            ///< width and height of a particle, world units
    Color startColor{1, 1, 1, 1};  ///< colour when thrown
    Color endColor{1, 1, 1, 0};    ///< colour at the end of its life
    float gravity = 4;             ///< downward pull, world units per second squared
    Ref<Sprite> sprite;            ///< the particle's picture; empty: a soft round dot
    int sortingOrder = 10;         ///< drawn with sprite renderers of this order
    bool playOnEnable = false;     ///< bursts every time the object becomes active

    /// Throws a burst now (on top of particles still flying).
    void Play();
    /// Particles still alive.
    int AliveCount() const { return static_cast<int>(particles_.size()); }
    /// The first number outside its range: the count and lifetime say how many particles live
    /// at once, the size how many pixels each costs to draw, and speed and gravity keep them to
    /// places a picture can be drawn at.
    std::string AuthoredProblem() const override;

    int DrawOrder() const override { return sortingOrder; }
    float DrawDepth() const override;
    bool Draw(const DrawContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float life;
    };

    std::vector<Particle> particles_;
    std::uint64_t bursts_ = 0;  // varies the pattern from one burst to the next
};

}  // namespace nf
