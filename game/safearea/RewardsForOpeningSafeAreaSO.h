#pragma once

#include <map>
#include <string>

#include "engine/reflect/DataAsset.h"
#include "game/common/GameTypes.h"
#include "game/safearea/Reward.h"

namespace ninefold {

/// The one-time reward of every circle, paid when the player first reaches it through the
/// story tunnel of the circle before.
class RewardsForOpeningSafeAreaSO : public nf::DataAsset {
    NF_OBJECT(RewardsForOpeningSafeAreaSO, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<RewardsForOpeningSafeAreaSO>& type) {
        type.Field("circleRewardDictionary", &RewardsForOpeningSafeAreaSO::circleRewardDictionary);
    }

    /// The authored name of the record.
    static inline const std::string kAssetName = "RewardsForOpeningSafeArea";

    /// The reward of each circle; every circle must have one.
    std::map<CirclesOfHell, Reward> circleRewardDictionary;

    /// The reward of the circle, or null with a logged error when the record lacks it.
    const Reward* TryGetReward(CirclesOfHell circlesOfHell) const;

    /// Names every circle the record lacks, as an authoring error; the record still loads.
    bool OnLoaded(nf::Log& log) override;
};

}  // namespace ninefold
