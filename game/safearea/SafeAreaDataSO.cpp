/*
 * Finds a circle's record by walking the list and reports circles that have none, once for the
 * whole list at load and again on the first failed lookup. Lookups hand out pointers into the
 * vector, so it must not be resized while a caller holds one.
 */
#include "game/safearea/SafeAreaDataSO.h"

#include <algorithm>

#include "engine/platform/Log.h"

#include "game/common/RunningWorld.h"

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

bool SafeAreaDataSO::OnLoaded(nf::Log& log) {
    // The cast relies on the circles being numbered from 0 without gaps.
    for (int i = 0; i < nf::EnumCount<CirclesOfHell>(); ++i) {
        const auto circle = static_cast<CirclesOfHell>(i);
        const bool found =
            std::any_of(safeAreaDatas.begin(), safeAreaDatas.end(),
                        [&](SafeAreaData& data) { return data.CirclesOfHell() == circle; });
        if (!found) {
            log.Error("{0} holds no safe area record for the circle {1}", ResourceName(), circle);
        }
    }
    return true;
}

}  // namespace ninefold
