#pragma once

namespace nf {
class World;
}

namespace ninefold::app {

/// The bot's hands for one frame: holds the horizontal axis toward the platform the character
/// tagged "Player" bounces from next (the lowest one above it while it rises, the highest one
/// below while it falls), or lets go when there is no character or no platform in reach.
void SteerTowardNextPlatform(nf::World& world);

/// Lets go of the axis the bot held.
void ReleaseSteering(nf::World& world);

}  // namespace ninefold::app
