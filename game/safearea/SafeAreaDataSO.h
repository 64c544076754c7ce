#pragma once

#include <set>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "game/safearea/SafeAreaData.h"

namespace ninefold {

/// The safe-area records of the nine circles, authored as "DefaultSafeAreaData".
class SafeAreaDataSO : public nf::DataAsset {
    NF_OBJECT(SafeAreaDataSO, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<SafeAreaDataSO>& type) {
        type.Field("safeAreaDatas", &SafeAreaDataSO::safeAreaDatas);
    }

    /// One record per circle, in authored order.
    std::vector<SafeAreaData> safeAreaDatas;

    /// The first record of the circle in list order, or null (logged once per circle) when the
    /// circle has none. The record stays where it is for the life of the asset.
    SafeAreaData* GetSafeAreaData(CirclesOfHell circlesOfHell);

    /// Names every circle without a record, as an authoring error; the records still load.
    bool OnLoaded(nf::Log& log) override;

private:
    std::set<CirclesOfHell> reportedMissing_;
};

}  // namespace ninefold
