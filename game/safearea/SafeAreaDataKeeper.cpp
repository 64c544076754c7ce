/*
 * Loads the authored records by asset name and writes whatever records are held to the data folder
 * as JSON, so saving needs a successful load or an authored reference first.
 */
#include "game/safearea/SafeAreaDataKeeper.h"

#include "engine/core/World.h"

namespace ninefold {

nf::Ref<SafeAreaDataSO> SafeAreaDataKeeper::LoadData() {
    // The old reference is let go first, so the earlier records are not held here while the asset
    // loads.
    safeAreaDataSo = nullptr;
    safeAreaDataSo = GetWorld().GetAssets().Load<SafeAreaDataSO>(kAssetName);
    return safeAreaDataSo;
}

void SafeAreaDataKeeper::SaveData() {
    nf::World& world = GetWorld();
    if (!safeAreaDataSo) {
        world.GetLog().Error("{0} was not written: no safe area records are loaded", kFileName);
        return;
    }
    nf::PlainWriteContext context;
    nf::Json json = nf::WriteFields(SafeAreaDataSO::StaticType(),
                                    static_cast<const nf::Object*>(safeAreaDataSo.Get()), context);
    // The file lists a record's circle by its number, while authored data names it.
    nf::Json& records = json["safeAreaDatas"];
    // Relies on the JSON array keeping the vector's order, so that index i means the same record
    // in both.
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i]["circlesOfHell"] =
            static_cast<int>(safeAreaDataSo->safeAreaDatas[i].CirclesOfHell());
    }
    world.GetDataFolder().WriteAllText(kFileName, json.dump());
}

}  // namespace ninefold
