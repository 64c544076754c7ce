#include "game/safearea/SafeAreaDataSO.h"

#include "game/core/RunningWorld.h"

namespace ninefold {

SafeAreaData* SafeAreaDataSO::GetSafeAreaData(CirclesOfHell circlesOfHell) {
    for (SafeAreaData& data : safeAreaDatas) {
        if (data.CirclesOfHell() == circlesOfHell) return &data;
    }
    // Asked every frame by some callers: one line is enough to point at the authoring mistake.
    if (reportedMissing_.insert(circlesOfHell).second) {
        RunningLog().Error("{0} holds no safe area record for the circle {1}", ResourceName(),
                           circlesOfHell);
    }
    return nullptr;
}

}  // namespace ninefold
