#pragma once

#include <string>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "game/common/GameTypes.h"

namespace ninefold {

/// A quest template and the quest currently made from it. The description key and the task
/// type are authored and kept for ever; everything else is overwritten each time a quest is
/// generated from the template, and lives in memory only.
class QuestSO : public nf::DataAsset {
    NF_OBJECT(QuestSO, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<QuestSO>& type);

    std::string m_Description;                               ///< translation key of the description
    QuestTaskType questTaskType = QuestTaskType::destroyer;  ///< what the quest counts
    /// Per circle from the First, the range a new quest's required amount is drawn from, both
    /// ends included: authored so that a quest takes one to three farm runs of its circle.
    std::vector<int> requiredAmmountMin;
    std::vector<int> requiredAmmountMax;
    QuestState questState = QuestState::DontAffected;
    int requiredAmmount = 0;  ///< counted events that complete the quest
    int currentAmmount = 0;   ///< counted so far; never above requiredAmmount
    CirclesOfHell currentCircleOfHell = CirclesOfHell::First;  ///< where it was generated
    int questID = 0;  ///< the quest giver that issued it: 1 or 2; 0 while idle
    bool m_WithOutShells = false;
    bool m_FragilePlatforms = false;
    bool m_LavaRain = false;
    bool m_RareMP = false;

    CirclesOfHell GetQuestCircleOfHell() const { return currentCircleOfHell; }
    int GetQuestCurrentAmmount() const { return currentAmmount; }
    int GetQuestRequiredAmmount() const { return requiredAmmount; }
    const std::string& GetDescription() const { return m_Description; }
    bool GetWithOutShells() const { return m_WithOutShells; }
    bool GetRareMP() const { return m_RareMP; }
    bool GetFragilePlatforms() const { return m_FragilePlatforms; }
    bool GetLavaRain() const { return m_LavaRain; }
    int GetQuestID() const { return questID; }

    /// Names every circle whose required-amount range is missing or cannot be drawn from, and
    /// gives it one that can.
    bool OnLoaded(nf::Log& log) override;

    /// Makes the record idle; the description, task type and circle stay.
    void Reset();
    void ResetQuestAmounts() { currentAmmount = 0; }
    void ActivateQuest() { questState = QuestState::Activated; }
    /// Fills the record with a new quest drawn from the world's shared random source: the
    /// required amount by task type and at most one run modifier.
    void GenerateQuest(CirclesOfHell circle, int id);
    /// Sets the run modifier that a draw of `r` in [0, 1] picks: one in five for each of the
    /// four and for none ("No mods" is logged). The limits are inclusive at their upper end.
    void SetModifierFromDraw(double r);
    bool IsReached() const { return currentAmmount >= requiredAmmount; }
    /// Counts one kill for a destroyer quest that is not yet complete.
    void EnemyKilled();
    /// Counts one pick-up for a collector quest that is not yet complete.
    void ItemCollected();
    /// Counts one platform for a wanderer quest that is not yet complete.
    void WalkPassed();

private:
    void Count(QuestTaskType counted);
};

}  // namespace ninefold
