#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/DataAsset.h"
#include "game/level/LevelSO.h"

namespace ninefold {

/// The catalogue of levels played in farm and story tunnels.
class LevelListSO : public nf::DataAsset {
    NF_OBJECT(LevelListSO, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<LevelListSO>& type) {
        type.Field("farmLevels", &LevelListSO::farmLevels)
            .Field("storyLevels", &LevelListSO::storyLevels);
    }

    std::vector<nf::Ref<LevelSO>> farmLevels;                   ///< levels of the farm tunnels
    std::vector<nf::Ref<LevelSO>> storyLevels;                  ///< levels of the story tunnels
    std::map<std::int32_t, nf::Ref<LevelSO>> LevelsDictionary;  ///< built by GetLevelDictionary

    /// Rebuilds `LevelsDictionary` from the farm levels, then the story levels; the first level
    /// of an id wins.
    const std::map<std::int32_t, nf::Ref<LevelSO>>& GetLevelDictionary();
};

}  // namespace ninefold
