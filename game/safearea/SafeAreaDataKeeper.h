#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/safearea/SafeAreaDataSO.h"

namespace ninefold {

/// Loads the authored safe-area records at start-up and can write them out as a file. Every
/// launch starts from the authored records; only the material counts carry over, in the
/// preferences store.
class SafeAreaDataKeeper : public nf::Behaviour {
    NF_OBJECT(SafeAreaDataKeeper, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<SafeAreaDataKeeper>& type) {
        type.Field("safeAreaDataSo", &SafeAreaDataKeeper::safeAreaDataSo);
    }

    static inline const std::string kAssetName = "DefaultSafeAreaData";
    static inline const std::string kFileName = "safeAreaData.dat";

    /// The loaded records, empty until LoadData succeeds.
    nf::Ref<SafeAreaDataSO> safeAreaDataSo;

    const nf::Ref<SafeAreaDataSO>& SafeAreaDataSo() const { return safeAreaDataSo; }
    /// Loads "DefaultSafeAreaData" (never the file) and keeps it; empty, with a logged error,
    /// when the asset is missing or malformed.
    nf::Ref<SafeAreaDataSO> LoadData();
    /// Replaces "safeAreaData.dat" in the data folder with the records as one line of compact
    /// JSON, all or nothing.
    void SaveData();
};

}  // namespace ninefold
