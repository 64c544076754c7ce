#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleBurst.h"

namespace ninefold {

/// An enemy's death effect: plays its burst whenever its object is switched on.
class deathAnimationEnable : public nf::Behaviour {
    NF_OBJECT(deathAnimationEnable, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<deathAnimationEnable>& type) {
        type.Field("m_ParticleSystem", &deathAnimationEnable::m_ParticleSystem);
    }

    nf::Ref<nf::ParticleBurst> m_ParticleSystem;  ///< the burst to play

protected:
    void OnEnable() override;
};

}  // namespace ninefold
