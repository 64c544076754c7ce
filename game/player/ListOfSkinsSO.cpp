#include "game/player/ListOfSkinsSO.h"

#include <set>
#include <string>

#include "engine/platform/Log.h"

namespace ninefold {

bool ListOfSkinsSO::OnLoaded(nf::Log& log) {
    if (skins.empty()) {
        // Every character wears skin 0: without it there is nothing to dress anyone in.
        log.Error("{0} holds no skins; it needs at least {1}, skin 0 being the default look",
                  ResourceName(), kMinimumSkins);
        return false;
    }
    if (Count() < kMinimumSkins) {
        log.Error("{0} holds {1} skins; the quest givers of nine circles need at least {2}",
                  ResourceName(), Count(), kMinimumSkins);
    }
    std::set<std::string> names;
    for (int i = 0; i < Count(); ++i) {
        const Skin& skin = skins[i];
        if (skin.skinName.empty()) {
            log.Error("{0}: skins[{1}] has no skinName", ResourceName(), i);
        } else if (!names.insert(skin.skinName).second) {
            // Both would share one open flag in the store.
            log.Error("{0}: skins[{1}] repeats the skinName \"{2}\"", ResourceName(), i,
                      skin.skinName);
        }
        if (!skin.skinSprite) log.Error("{0}: skins[{1}] has no skinSprite", ResourceName(), i);
    }
    return true;
}

}  // namespace ninefold
