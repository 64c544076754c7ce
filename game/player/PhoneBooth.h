#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/player/ChangeSkinView.h"

namespace ninefold {

/// The skin booth in the safe area. It only names its panel; the safe area's interaction point
/// of the skins kind opens it.
class PhoneBooth : public nf::Behaviour {
    NF_OBJECT(PhoneBooth, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<PhoneBooth>& type) {
        type.Field("view", &PhoneBooth::view);
    }

    nf::Ref<ChangeSkinView> view;  ///< the booth's panel
};

}  // namespace ninefold
