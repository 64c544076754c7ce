/*
 * Keeps the list of active quests as references to the shared quest records. Clearing the list or
 * finding a quest complete also resets its record, while RemoveQuest only drops the list entry.
 */
#include "game/quests/QuestsDatabase.h"

#include <algorithm>

#include "game/common/RunningWorld.h"

namespace ninefold {

bool QuestsDatabase::OnLoaded(nf::Log& log) {
    // Empty entries are reported before the erase, while their indices still match the loaded
    // list.
    for (std::size_t i = 0; i < quests.size(); ++i) {
        if (!quests[i]) log.Error("{0}: quests[{1}] is empty and was dropped", ResourceName(), i);
    }
    std::erase_if(quests, [](const nf::Ref<QuestSO>& quest) { return !quest; });
    return true;
}

void QuestsDatabase::AddQuest(QuestSO& questSO) {
    RunningLog().Info("Quest: {0} was added", questSO.ResourceName());
    quests.emplace_back(questSO);
}

void QuestsDatabase::RemoveQuest(QuestSO& questSO) {
    RunningLog().Info("Quest: {0} was removed", questSO.ResourceName());
    const auto it = std::find(quests.begin(), quests.end(), nf::Ref<QuestSO>(questSO));
    if (it != quests.end()) quests.erase(it);
}

void QuestsDatabase::ClearQuests() {
    for (const auto& quest : quests) {
        if (quest) quest->Reset();
    }
    quests.clear();
    RunningLog().Info("Quests DB was cleared");
}

// Works in two passes, since erasing inside the loop would invalidate its iterator: Reset marks a
// finished quest idle, then idle entries are erased. The log line comes before Reset, which zeroes
// the amount it prints. An activated quest at 3 of 4 stays.
void QuestsDatabase::CheckCompletedQuests() {
    nf::Log& log = RunningLog();
    for (const auto& quest : quests) {
        if (quest && quest->currentAmmount >= quest->requiredAmmount) {
            log.Info("{0} {1} completed", quest->m_Description, quest->requiredAmmount);
            quest->Reset();
        }
    }
    if (quests.empty()) return;
    std::erase_if(quests, [](const nf::Ref<QuestSO>& quest) {
        return !quest || quest->questState == QuestState::DontAffected;
    });
}

}  // namespace ninefold
