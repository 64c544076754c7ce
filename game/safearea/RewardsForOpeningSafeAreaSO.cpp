#include "game/safearea/RewardsForOpeningSafeAreaSO.h"

#include "engine/platform/Log.h"
#include "game/common/RunningWorld.h"

namespace ninefold {

const Reward* RewardsForOpeningSafeAreaSO::TryGetReward(CirclesOfHell circlesOfHell) const {
    const auto it = circleRewardDictionary.find(circlesOfHell);
    if (it != circleRewardDictionary.end()) return &it->second;
    RunningLog().Error("{0} holds no opening reward for the circle {1}: nothing is paid",
                       ResourceName(), circlesOfHell);
    return nullptr;
}

bool RewardsForOpeningSafeAreaSO::OnLoaded(nf::Log& log) {
    // A missing circle only costs its reward, so the record loads; the designer hears of it
    // at once rather than when a player first gets there.
    for (int i = 0; i < nf::EnumCount<CirclesOfHell>(); ++i) {
        const auto circle = static_cast<CirclesOfHell>(i);
        if (!circleRewardDictionary.contains(circle)) {
            log.Error("{0} holds no opening reward for the circle {1}", ResourceName(), circle);
        }
    }
    return true;
}

}  // namespace ninefold
