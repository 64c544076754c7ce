#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"

namespace ninefold {

/// The shop's reward panel: what an advertisement paid, as an amount and its currency's icon.
class AdsReward : public nf::Behaviour {
    NF_OBJECT(AdsReward, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<AdsReward>& type) {
        type.Field("rewardAmount", &AdsReward::rewardAmount)
            .Field("rewardImageIcon", &AdsReward::rewardImageIcon);
    }

    nf::Ref<nf::Label> rewardAmount;       ///< the amount won
    nf::Ref<nf::UiImage> rewardImageIcon;  ///< the icon of the currency won
};

}  // namespace ninefold
