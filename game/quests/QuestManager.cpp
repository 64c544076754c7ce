/*
 * Runs a quest from a giver's offer to the skin it unlocks. QuestClick draws a template and
 * generates it, AcceptQuest activates it and puts it in the QuestsDatabase, and the walk, destroy
 * and collect events go through Count until the required amount is reached. QuestCompleted then
 * raises the giver's stored counter, which opens a skin at numberForOpen. The bar follows the
 * database's first quest, while the giver cards are filled from the stored counters and the skin
 * list.
 */
#include "game/quests/QuestManager.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/reflect/Enum.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/player/ListOfSkinsSO.h"
#include "game/player/PlayerDataSO.h"
#include "game/quests/QuestMenu.h"
#include "game/quests/QuestsBar.h"
#include "game/services/GAManager.h"

namespace ninefold {

namespace {
// How many templates a giver draws from.
constexpr int kDrawnTemplates = 3;
// The giver card's frame: black while the giver's skin is locked, lit once it is open.
constexpr nf::Color kLockedTint{0, 0, 0, 255};
constexpr nf::Color kOpenTint{20, 255, 0, 255};

// Giver 1 of circle c gives the skin at c + 1, giver 2 the one at c + 2.
int SkinIndex(int id, CirclesOfHell circle) {
    // Circle 0 gives 1 and 2, circle 1 gives 2 and 3, so neighbouring circles share a skin. Any id
    // other than 1 counts as giver 2.
    return static_cast<int>(circle) + (id == 1 ? 1 : 2);
}
}  // namespace

void QuestManager::Reflect(nf::TypeBuilder<QuestManager>& type) {
    type.Field("QuestBar", &QuestManager::QuestBar)
        .Field("questMenu", &QuestManager::questMenu)
        .Field("numberForOpen", &QuestManager::numberForOpen)
        .Field("quests", &QuestManager::quests);
}

// Joins the id, the circle's name and a fixed ending, so each giver has its own count in each
// circle. Stored counts hang on this text: renaming a circle would leave them unread.
std::string QuestManager::CounterKey(int id, CirclesOfHell circle) {
    return std::to_string(id) + nf::EnumName(circle) + "quest";
}

int QuestManager::CompletedQuests(int id, CirclesOfHell circle) {
    return GetWorld().GetPrefs().GetInt(CounterKey(id, circle), 0);
}

ListOfSkinsSO* QuestManager::ListOfSkins() {
    // An empty result is not remembered, so a failed load is tried again at the next call; callers
    // must check for null.
    if (!m_ListOfSkinsSO)
        m_ListOfSkinsSO = GetWorld().GetAssets().Load<ListOfSkinsSO>("ListOfSkinsSO");
    return m_ListOfSkinsSO.Get();
}

PlayerDataSO& QuestManager::PlayerData() {
    if (!m_PlayerData) m_PlayerData = PlayerDataSO::Shared(GetWorld());
    return *m_PlayerData;
}

QuestsDatabase* QuestManager::ActiveQuestsData() {
    if (!activeQuestsData) {
        activeQuestsData = GetWorld().GetAssets().Load<QuestsDatabase>("QuestsDatabase");
    }
    return activeQuestsData.Get();
}

DataManager* QuestManager::DataManagerScript() {
    if (!m_DataManager) m_DataManager = DataManager::Find();
    return m_DataManager.Get();
}

void QuestManager::QuestClick(int id) {
    nf::ClockRandom random = GetWorld().MakeClockRandom();
    QuestGenerate(random.Next(0, kDrawnTemplates), id);
}

void QuestManager::QuestGenerate(int index, int id) {
    // The reset must come before GenerateQuest, or it would wipe the fresh numbers. It also ends a
    // quest already taken, even when the new offer is then not accepted.
    ResetAllQuests();
    if (index >= static_cast<int>(quests.size()) || !quests[index]) {
        GetWorld().GetLog().Error("QuestManager: quests[{0}] is missing; no quest was generated",
                                  index);
        return;
    }
    QuestSO& quest = *quests[index];
    // The template in the list is filled in, not a copy; AcceptQuest later finds the offer in that
    // same list by its state.
    quest.GenerateQuest(LevelControllerSingleton::Instance().CurrentCircleOfHell(), id);
    if (!questMenu) return;
    questMenu->ShowPopup(true);
    if (questMenu->PopupPanelAmount) {
        questMenu->PopupPanelAmount->text = fmt::format("{0}", quest.requiredAmmount);
    }
    questMenu->SetTextDescripton(quest.GetDescription());
}

void QuestManager::ResetAllQuests() {
    for (const auto& quest : quests) {
        if (quest) quest->Reset();
    }
    if (DataManager* data = DataManagerScript()) {
        data->QuestsReset();
    } else {
        // Without the wiper the same two resets are made here, so a taken quest never outlives
        // a new one.
        PlayerData().SetActiveQuestNumber(0);
        if (QuestsDatabase* database = ActiveQuestsData()) database->ClearQuests();
    }
    UIQuestsUpdate();
}

bool QuestManager::AcceptQuest() {
    QuestSO* generated = nullptr;
    for (const auto& quest : quests) {
        if (quest && quest->questState == QuestState::Generated) {
            generated = quest.Get();
            break;
        }
    }
    if (!generated) {
        GetWorld().GetLog().Warning("QuestManager: there is no generated quest to accept");
        if (questMenu) questMenu->ShowPopup(false);
        return false;
    }
    // Count passes over a quest that is not Activated, so without this the accepted quest would
    // make no progress.
    generated->questState = QuestState::Activated;
    if (QuestsDatabase* database = ActiveQuestsData()) database->AddQuest(*generated);
    PlayerData().AddActiveQuest();
    UIQuestsUpdate();
    if (questMenu) questMenu->ShowPopup(false);
    return true;
}

void QuestManager::QuestWalk() {
    Count(QuestTaskType::wanderer, true);
}

void QuestManager::QuestSabatage() {
    Count(QuestTaskType::destroyer, false);
}

void QuestManager::QuestCollect() {
    Count(QuestTaskType::collector, false);
}

// The shared path of the three events. It counts for the first listed quest of the given type and
// does nothing when there is none, when that quest is not activated or during the story.
void QuestManager::Count(QuestTaskType type, bool walk) {
    QuestsDatabase* database = ActiveQuestsData();
    if (!database || database->GetQuestsCount() == 0) return;
    // A quest is taken for the farm tunnel; the story tunnel's climb is not part of it.
    if (const nf::Ref<GameManager> game = GameManager::Find(); game && game->isStory) return;
    QuestSO* quest = nullptr;
    for (const auto& listed : database->GetQuestsList()) {
        if (listed && listed->questTaskType == type) {
            quest = listed.Get();
            break;
        }
    }
    if (!quest || quest->questState != QuestState::Activated) return;
    const double now = GetWorld().GetTime().GameTime();
    // Walk events are limited by game time: when one counts at 10 with walkSpeed at 2, the next
    // counts from 12 on. The other two kinds have no such limit.
    if (walk && now < nextM) return;
    if (quest->currentAmmount < quest->requiredAmmount) ++quest->currentAmmount;
    // The event that fills the quest also completes it: at 4 of 5, one more makes 5 and goes
    // straight on. QuestCompleted works on the database's list, so the quest pointer should not be
    // used after it.
    if (quest->currentAmmount >= quest->requiredAmmount) QuestCompleted();
    if (walk) nextM = static_cast<float>(now) + walkSpeed;
    UIQuestsUpdate();
}

void QuestManager::QuestCompleted() {
    QuestsDatabase* database = ActiveQuestsData();
    if (!database) return;
    QuestSO* done = nullptr;
    for (const auto& listed : database->GetQuestsList()) {
        // The caller passes no quest, so the first full one in the list is the one finished.
        if (listed && listed->currentAmmount >= listed->requiredAmmount) {
            done = listed.Get();
            break;
        }
    }
    if (!done) return;
    // The id and circle are read while the quest is still listed. CheckCompletedQuests comes later
    // because the raw pointer may not outlast the quest's entry.
    QuestCounterUpdate(done->GetQuestID(), done->GetQuestCircleOfHell());
    PlayerData().RemoveActiveQuest();
    database->CheckCompletedQuests();
    LevelControllerSingleton::Instance().ForceAttachSafeArea();
    UIQuestsUpdate();
}

void QuestManager::QuestCounterUpdate(int id, CirclesOfHell circle) {
    nf::World& world = GetWorld();
    nf::Prefs& prefs = world.GetPrefs();
    const std::string key = CounterKey(id, circle);
    prefs.SetInt(key, prefs.HasKey(key) ? prefs.GetInt(key, 0) + 1 : 1);
    const int n = prefs.GetInt(key, 0);
    world.GetLog().Info("{0}{1}quest counter is {2}", id, nf::EnumName(circle), n);
    ListOfSkinsSO* skins = ListOfSkins();
    Skin* skin = skins ? skins->GetSkin(SkinIndex(id, circle)) : nullptr;
    // The counter is already stored at this point, so a missing skin costs the unlock but not the
    // count.
    if (!skin) {
        world.GetLog().Error("QuestManager: the skin list has no skin {0} for giver {1} of the {2}",
                             SkinIndex(id, circle), id, nf::EnumName(circle));
        return;
    }
    // Below the threshold the flag stays as it is: the same skin is giver 2's of one circle and
    // giver 1's of the next, and a quest must never take back what the other gave.
    if (n >= numberForOpen) {
        GAManager::Instance().OpenSkin();
        skin->SkinIsOpen(true);
    }
    // The tint follows the flag and not the counter, since the other giver may have opened this
    // skin already; the card is then lit below the threshold too.
    if (QuestPanel* panel = PanelOf(id)) Tint(*panel, skin->SkinIsOpen());
}

QuestPanel* QuestManager::PanelOf(int id) {
    if (!questMenu) return nullptr;
    const nf::Ref<QuestPanel>& panel =
        id == 1 ? questMenu->firstQuestPanelScript : questMenu->secondQuestPanelScript;
    return panel.Get();
}

void QuestManager::Tint(QuestPanel& panel, bool open) {
    if (nf::UiImage* frame = panel.Frame()) frame->color = open ? kOpenTint : kLockedTint;
}

void QuestManager::QuestInfoUpdate() {
    const int c = static_cast<int>(LevelControllerSingleton::Instance().CurrentCircleOfHell());
    for (const int id : {1, 2}) {
        if (QuestPanel* panel = PanelOf(id)) FillPanel(*panel, id, c);
    }
}

void QuestManager::FillPanel(QuestPanel& panel, int id, int c) {
    const auto circle = static_cast<CirclesOfHell>(c);
    if (panel.counter) {
        panel.counter->text = fmt::format("{0}/{1}", CompletedQuests(id, circle), numberForOpen);
    }
    if (panel.characterName) {
        // The name key runs one above the skin index: in circle 0, giver 1 has index 1 and reads
        // "skin2name". A change to SkinIndex has to be made here as well.
        panel.characterName->labelTextKey = fmt::format("skin{0}name", c + (id == 1 ? 2 : 3));
        panel.characterName->UpdateLabel();
    }
    // A circle without a picture of its own leaves the sprite the niche already has.
    if (panel.niche && c < static_cast<int>(panel.niches.size()) && panel.niches[c]) {
        panel.niche->sprite = panel.niches[c];
    }
    ListOfSkinsSO* skins = ListOfSkins();
    const Skin* skin = skins ? skins->GetSkin(SkinIndex(id, circle)) : nullptr;
    // The counter, name and niche are filled by now, so a missing skin leaves only the portrait,
    // frame colour and lock as they were.
    if (!skin) {
        GetWorld().GetLog().Error("QuestManager: the skin list has no skin {0} for giver {1}",
                                  SkinIndex(id, circle), id);
        return;
    }
    if (panel.questImageCharacter) panel.questImageCharacter->sprite = skin->SkinSprite();
    const bool open = skin->SkinIsOpen();
    Tint(panel, open);
    if (panel.lockImage) panel.lockImage->SetActive(!open);
}

nf::Label* QuestManager::BarLabel() {
    if (!QuestBar) return nullptr;
    // The reference ends with this call, so callers get a borrowed pointer, to be used at once and
    // not kept.
    const nf::Ref<nf::Label> label = QuestBar->GetComponentInChildren<nf::Label>(true);
    return label.Get();
}

void QuestManager::UIQuestsUpdate() {
    QuestsDatabase* database = ActiveQuestsData();
    if (!database || database->GetQuestsCount() == 0) {
        QuestsBarReset();
        return;
    }
    if (!QuestBar) return;
    if (const nf::Ref<QuestsBar> bar = QuestBar->GetComponent<QuestsBar>()) bar->EnableBar();
    // front() needs a list that is not empty, which the count check above ensures. At 2 of 5 the
    // bar reads "Q 2 / 5 ".
    const QuestSO& first = *database->GetQuestsList().front();
    if (nf::Label* label = BarLabel()) {
        label->text = fmt::format("Q {0} / {1} ", first.currentAmmount, first.requiredAmmount);
    }
}

void QuestManager::QuestsBarReset() {
    if (!QuestBar) return;
    if (const nf::Ref<QuestsBar> bar = QuestBar->GetComponent<QuestsBar>()) bar->DisableBar();
    if (nf::Label* label = BarLabel()) label->text.clear();
}

void QuestManager::QuestFailed() {
    // The database is cleared before the bar is updated, so UIQuestsUpdate finds no quest and
    // turns the bar off.
    if (QuestsDatabase* database = ActiveQuestsData()) database->ClearQuests();
    PlayerData().SetActiveQuestNumber(0);
    UIQuestsUpdate();
}

void QuestManager::QuestResettoStart() {
    QuestsDatabase* database = ActiveQuestsData();
    if (database && database->GetQuestsCount() > 0 && database->GetQuestsList().front()) {
        // Only the first quest's progress goes back to 0: it stays listed in its present state,
        // and the giver's counter is untouched. The bar shows the change at the next
        // UIQuestsUpdate.
        database->GetQuestsList().front()->currentAmmount = 0;
    }
}

}  // namespace ninefold
