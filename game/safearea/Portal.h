#pragma once

#include "engine/core/Behaviour.h"
#include "game/common/GameTypes.h"

namespace ninefold {

/// A tappable portal between safe areas: it makes its circle the current one. Whether that
/// circle was unlocked is the author's business, not the portal's.
class Portal : public nf::Behaviour {
    NF_OBJECT(Portal, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<Portal>& type) {
        type.Field("portalToCircle", &Portal::portalToCircle)
            .Field("thePortalIsOpen", &Portal::thePortalIsOpen);
    }

    CirclesOfHell portalToCircle = CirclesOfHell::First;  ///< where the portal leads
    bool thePortalIsOpen = true;                          ///< authored flag

    bool ThePortalIsOpen() const { return thePortalIsOpen; }
    void ThePortalIsOpen(bool value) { thePortalIsOpen = value; }

protected:
    void OnTap() override;
};

}  // namespace ninefold
