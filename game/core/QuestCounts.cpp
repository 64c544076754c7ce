/*
 * Forwards run events to the quest manager, which is looked up afresh on each call, so no
 * reference is kept that could outlive a scene.
 */
#include "game/core/QuestCounts.h"

#include "game/quests/QuestManager.h"

namespace ninefold {

void CountQuestWalk() {
    if (const nf::Ref<QuestManager> quests = QuestManager::Find()) quests->QuestWalk();
}

void CountQuestSabatage() {
    if (const nf::Ref<QuestManager> quests = QuestManager::Find()) quests->QuestSabatage();
}

void CountQuestCollect() {
    if (const nf::Ref<QuestManager> quests = QuestManager::Find()) quests->QuestCollect();
}

}  // namespace ninefold
