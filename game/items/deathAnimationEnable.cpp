/*
 * Starts the assigned burst on each enabling; without one, nothing happens.
 */
#include "game/items/deathAnimationEnable.h"

namespace ninefold {

void deathAnimationEnable::OnEnable() {
    if (m_ParticleSystem) m_ParticleSystem->Play();
}

}  // namespace ninefold
