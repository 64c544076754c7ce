/*
 * Returns progress to its starting point in two stages: live objects and shared data are reset
 * first, then the preferences are stripped of all but a short list of settings. Each reset can
 * also be called alone, but only `HardReset` clears the store.
 */
#include "game/core/DataManager.h"

#include <algorithm>

#include "game/player/PlayerDataSO.h"
#include "game/progression/UpgradeStatueBaseScript.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestsDatabase.h"

namespace ninefold {

const std::vector<std::string>& DataManager::KeptSettingKeys() {
    // Names must match the stored keys exactly; a setting that is not listed here is deleted by
    // the wipe.
    static const std::vector<std::string> keys = {"GDRP", "curInsLang", "musicVolKey", "sfxVolKey"};
    return keys;
}

void DataManager::HardReset() {
    StatueReset();
    PlayerReset();
    // The quest manager also idles a quest that was offered but not yet taken; it calls
    // QuestsReset itself.
    if (const nf::Ref<QuestManager> quests = QuestManager::Find()) {
        quests->ResetAllQuests();
    } else {
        QuestsReset();
    }
    // The wipe comes after the resets, so any progress key they write is deleted as well.
    nf::Prefs& prefs = GetWorld().GetPrefs();
    const auto& kept = KeptSettingKeys();
    for (const std::string& key : prefs.Keys()) {
        if (std::find(kept.begin(), kept.end(), key) == kept.end()) prefs.DeleteKey(key);
    }
}

void DataManager::StatueReset() {
    nf::Log& log = GetWorld().GetLog();
    // A missing statue must not stop the other resets or the wipe that follows.
    for (int i = 0; i < kStatueCount; ++i) {
        // The loop runs to the fixed count, not the list's size: with three entries, index 3 is
        // reported as missing. The size is compared first so that a short list is never read past
        // its end.
        const bool present = i < static_cast<int>(upgradeStatues.size()) && upgradeStatues[i];
        if (!present) {
            log.Error("DataManager: upgradeStatues[{0}] is missing; that statue was not reset", i);
            continue;
        }
        const auto statue = upgradeStatues[i]->GetComponent<UpgradeStatueBaseScript>();
        if (!statue) {
            log.Error(
                "DataManager: upgradeStatues[{0}] (\"{1}\") carries no statue; it was not reset", i,
                upgradeStatues[i]->Name());
            continue;
        }
        statue->ResetStatue();
    }
}

void DataManager::PlayerReset() {
    PlayerDataSO::Shared(GetWorld())->ResetTOZeroPlayer();
}

void DataManager::QuestsReset() {
    // Done before the database is loaded, so the active count returns to 0 even if that load
    // fails.
    PlayerDataSO::Shared(GetWorld())->SetActiveQuestNumber(0);
    if (auto database = GetWorld().GetAssets().Load<QuestsDatabase>("QuestsDatabase")) {
        database->ClearQuests();
    }
}

}  // namespace ninefold
