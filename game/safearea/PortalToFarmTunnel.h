#pragma once

#include "engine/core/Behaviour.h"

namespace ninefold {

/// A tappable entrance that starts the current circle's farm tunnel.
class PortalToFarmTunnel : public nf::Behaviour {
    NF_OBJECT(PortalToFarmTunnel, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<PortalToFarmTunnel>&) {}

protected:
    void OnTap() override;
};

}  // namespace ninefold
