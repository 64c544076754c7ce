#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/DataAsset.h"
#include "game/quests/QuestSO.h"

namespace ninefold {

/// The quests currently taken, shared by everyone who loads "QuestsDatabase". It lists the
/// templates themselves, not copies.
class QuestsDatabase : public nf::DataAsset {
    NF_OBJECT(QuestsDatabase, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<QuestsDatabase>& type) {
        type.Field("quests", &QuestsDatabase::quests);
    }

    std::vector<nf::Ref<QuestSO>> quests;

    /// Drops empty entries of the authored list, with an error for each.
    bool OnLoaded(nf::Log& log) override;

    std::vector<nf::Ref<QuestSO>>& GetQuestsList() { return quests; }
    int GetQuestsCount() const { return static_cast<int>(quests.size()); }
    void AddQuest(QuestSO& questSO);
    /// Removes the first listing of the quest, if any.
    void RemoveQuest(QuestSO& questSO);
    /// Makes every listed quest idle and empties the list.
    void ClearQuests();
    /// Reports completed quests and makes them idle, then unlists every idle quest.
    void CheckCompletedQuests();
};

}  // namespace ninefold
