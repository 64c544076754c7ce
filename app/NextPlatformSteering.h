#pragma once

#include <optional>

namespace nf {
class World;
class SceneObject;
}  // namespace nf

namespace ninefold {
class BasePlatform;
}

namespace ninefold::app {

/// Platform tops this close count as equally high, world units.
inline constexpr float kSameHeight = 0.5f;

/// Where a platform can be landed on: the middle and top of its collider and its half width.
struct Landing {
    float x = 0;
    float top = 0;
    float halfWidth = 0;
    float time = 0;  ///< seconds until the feet come down onto it, once chosen
};

/// The height of the character's feet: the bottom of its capsule.
float FeetOf(const nf::SceneObject& character);

/// The platform's top, or nothing while its collider is off.
std::optional<Landing> PlatformTop(const BasePlatform& platform);

/// The horizontal axis that takes the character toward the highest platform its flight can
/// still come down onto, by way of a soul when there is time for one.
float AxisTowardNextLanding(nf::World& world, const nf::SceneObject& character);

/// The bot's hands for one frame: holds the horizontal axis toward the next landing of the
/// character tagged "Player", or lets go when there is no character.
void SteerTowardNextPlatform(nf::World& world);

/// Holds the horizontal axis at `axis`; zero lets go of it.
void Steer(nf::World& world, float axis);

}  // namespace ninefold::app
