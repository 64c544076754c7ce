/*
 * Rebuilds the id-to-level map from both lists on each request, skipping empty references; every
 * call clears and refills the same map.
 */
#include "game/level/LevelListSO.h"

namespace ninefold {

const std::map<std::int32_t, nf::Ref<LevelSO>>& LevelListSO::GetLevelDictionary() {
    LevelsDictionary.clear();
    for (const auto* list : {&farmLevels, &storyLevels}) {
        for (const auto& level : *list) {
            if (level) LevelsDictionary.emplace(level->Id(), level);
        }
    }
    return LevelsDictionary;
}

}  // namespace ninefold
