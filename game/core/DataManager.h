#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/common/Singleton.h"

namespace ninefold {

/// Wipes the player's progress: statues, player data and quests back to their first values,
/// then every stored key except the device's own settings.
class DataManager : public Singleton<DataManager> {
    NF_OBJECT(DataManager, Singleton<DataManager>)

public:
    static void Reflect(nf::TypeBuilder<DataManager>& type) {
        type.Field("upgradeStatues", &DataManager::upgradeStatues);
    }

    /// The four statues, in this order: kamikaze, magnet, sturdy boy, the player's mana.
    std::vector<nf::Ref<nf::SceneObject>> upgradeStatues;

    /// Keys that describe the device rather than the player's progress (consent, language,
    /// volumes); a wipe keeps them, so a fresh start does not ask for consent again.
    static const std::vector<std::string>& KeptSettingKeys();

    /// The three resets, then every key but the kept settings is deleted.
    void HardReset();
    /// Puts each of the four statues back to its first level.
    void StatueReset();
    /// Puts "PlayerDataSO" back to the first game's numbers.
    void PlayerReset();
    /// No active quests, and "QuestsDatabase" emptied.
    void QuestsReset();

    static constexpr int kStatueCount = 4;
};

}  // namespace ninefold
