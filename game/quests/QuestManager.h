#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/common/GameTypes.h"
#include "game/common/Singleton.h"
#include "game/quests/QuestSO.h"
#include "game/quests/QuestsDatabase.h"

namespace ninefold {

class DataManager;
class ListOfSkinsSO;
class PlayerDataSO;
class QuestMenu;
class QuestPanel;

/// Hands out the quest board's quests, counts the run's events towards the taken one, and pays
/// a completed quest into its giver's counter for the circle; enough of them open the giver's
/// skin. Only the counters, the skins' open flags and the number of active quests are stored:
/// the taken quest itself lives in memory.
class QuestManager : public Singleton<QuestManager> {
    NF_OBJECT(QuestManager, Singleton<QuestManager>)

public:
    static void Reflect(nf::TypeBuilder<QuestManager>& type);

    nf::Ref<nf::SceneObject> QuestBar;     ///< the in-run bar: a QuestsBar with a child label
    nf::Ref<QuestMenu> questMenu;          ///< the board of the safe area
    int numberForOpen = 3;                 ///< completed quests of one giver that open its skin
    std::vector<nf::Ref<QuestSO>> quests;  ///< the templates; the first three are drawn from
    float nextM = 0;                       ///< game time before which no landing counts
    static constexpr float walkSpeed = 1;  ///< seconds between two counted landings

    /// A giver of the board was tapped: a quest is drawn from one of the first three templates.
    void QuestClick(int id);
    /// Takes the generated quest and hides the popup. False, with a warning, when none was
    /// generated: then no run may start.
    bool AcceptQuest();
    /// Fills the board's two giver panels for the current circle.
    void QuestInfoUpdate();
    /// Shows the in-run bar with the taken quest's progress, or hides it when none is taken.
    void UIQuestsUpdate();
    /// A platform was landed on for the first time.
    void QuestWalk();
    /// An exploding obstacle was set off or an enemy died.
    void QuestSabatage();
    /// A soul pick-up was collected.
    void QuestCollect();
    /// The run was given up: the taken quest is dropped.
    void QuestFailed();
    /// Sets the taken quest's progress back to 0.
    void QuestResettoStart();
    /// Every template idle, the database empty, no active quest, the bar hidden: a new quest
    /// starts from nothing, and so does a wiped game.
    void ResetAllQuests();

    /// The stored count of giver `id`'s completed quests in `circle`; 0 when absent.
    int CompletedQuests(int id, CirclesOfHell circle);
    /// Where that count is stored: the giver id, then the circle's name, then "quest".
    static std::string CounterKey(int id, CirclesOfHell circle);

private:
    void QuestGenerate(int index, int id);
    void QuestCompleted();
    void QuestCounterUpdate(int id, CirclesOfHell circle);
    void QuestsBarReset();
    // The shared counting step of the three counters; `walk` adds the landing's pause.
    void Count(QuestTaskType type, bool walk);
    // Shows giver `id`'s counter, name, skin, tint and lock for circle `c` on its panel.
    void FillPanel(QuestPanel& panel, int id, int c);
    void Tint(QuestPanel& panel, bool open);
    QuestPanel* PanelOf(int id);
    nf::Label* BarLabel();

    ListOfSkinsSO* ListOfSkins();
    PlayerDataSO& PlayerData();
    QuestsDatabase* ActiveQuestsData();
    DataManager* DataManagerScript();

    nf::Ref<QuestsDatabase> activeQuestsData;
    nf::Ref<PlayerDataSO> m_PlayerData;
    nf::Ref<DataManager> m_DataManager;
    nf::Ref<ListOfSkinsSO> m_ListOfSkinsSO;
};

}  // namespace ninefold
