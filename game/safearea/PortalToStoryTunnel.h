#pragma once

#include "engine/core/Behaviour.h"

namespace ninefold {

/// A tappable entrance that starts the current circle's story tunnel.
class PortalToStoryTunnel : public nf::Behaviour {
    NF_OBJECT(PortalToStoryTunnel, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<PortalToStoryTunnel>&) {}

protected:
    void OnTap() override;
};

}  // namespace ninefold
