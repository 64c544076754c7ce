/*
 * Exercises the quest manager through a player's steps: tap a giver, accept the offer, count
 * events, finish or give up. A tap puts one template into the Generated state, accepting it lists
 * it in the database, and the counters then raise it until the required amount completes it.
 * Completion adds to a stored count for that giver, and enough completions open a skin. The
 * effects are read from the database, the store, the board and the bar, all wired by hand in the
 * fixture.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/RegisterGameTypes.h"
#include "game/player/ListOfSkinsSO.h"
#include "game/player/PlayerDataSO.h"
#include "game/presentation/UIlocalizedTMP.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestMenu.h"
#include "game/quests/QuestsBar.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestWorld;

// A quest manager with the authored templates, a board with its popup and two giver cards, and
// the heads-up bar with its label: what the board and the bar show is asserted through them.
class QuestManagerTest : public ::testing::Test {
protected:
    // The game's types are registered before any asset is loaded or component added. The three
    // templates are shared assets that the manager changes in place, so a test sees the changes
    // through its own references.
    QuestManagerTest() {
        RegisterGameTypes(world->Types());
        database = world->GetAssets().Load<QuestsDatabase>("QuestsDatabase");
        manager = world->CreateObject("QuestManager")->AddComponent<QuestManager>();
        for (const char* name : {"QuestDestroyer", "QuestCollector", "QuestWanderer"})
            manager->quests.push_back(world->GetAssets().Load<QuestSO>(name));
        // The number of completions that opens a giver's skin; the cards also show it after the
        // slash, as in "4/3".
        manager->numberForOpen = 3;

        // The slider, image and label are in place before QuestsBar is added to the same object.
        const auto bar = world->CreateObject("QuestBar");
        bar->AddComponent<nf::Slider>();
        barImage = bar->AddComponent<nf::UiImage>();
        barLabel = world->CreateObject("Text", bar)->AddComponent<nf::Label>();
        bar->AddComponent<QuestsBar>();
        manager->QuestBar = bar;

        const auto board = world->CreateObject("QuestBoard");
        menu = board->AddComponent<QuestMenu>();
        menu->questManager = manager;
        popup = world->CreateObject("Popup", board);
        // Starts hidden, so that finding it active later proves a tap opened it.
        popup->SetActive(false);
        menu->PopupPanel = popup;
        const auto description = world->CreateObject("Description", popup);
        menu->PopupPanelDescription = description->AddComponent<nf::Label>();
        description->AddComponent<UIlocalizedTMP>();
        menu->PopupPanelAmount = world->CreateObject("Amount", popup)->AddComponent<nf::Label>();
        menu->firstQuestPanelScript = Card(board, "Giver1");
        menu->secondQuestPanelScript = Card(board, "Giver2");
        manager->questMenu = menu;
    }

    nf::Ref<QuestPanel> Card(const nf::Ref<nf::SceneObject>& board, const char* name) {
        const auto card = world->CreateObject(name, board);
        card->AddComponent<nf::UiImage>();
        const auto panel = card->AddComponent<QuestPanel>();
        panel->counter = world->CreateObject("Counter", card)->AddComponent<nf::Label>();
        panel->lockImage = world->CreateObject("Lock", card);
        return panel;
    }

    // Generates a quest of `type` from giver `id`, as a tap on the giver does, then takes it.
    QuestSO& Take(QuestTaskType type, int id = 1) {
        // A tap draws the kind at random, so it is repeated until the wanted one is on offer; each
        // tap replaces the offer before it. The limit of 200 turns a kind that never comes up into
        // a failure instead of an endless loop.
        for (int i = 0; i < 200; ++i) {
            manager->QuestClick(id);
            for (const auto& quest : manager->quests) {
                if (quest->questState == QuestState::Generated && quest->questTaskType == type) {
                    EXPECT_TRUE(manager->AcceptQuest());
                    return *quest;
                }
            }
        }
        ADD_FAILURE() << "no quest of that type was drawn";
        // Reached only after the failure is recorded; a reference has to be returned, so any
        // template will do.
        return *manager->quests[0];
    }

    // Raises the event that belongs to a kind, so that tests can loop over kinds although the
    // manager has a separate method for each.
    void CountOne(QuestTaskType type) {
        switch (type) {
            case QuestTaskType::destroyer:
                manager->QuestSabatage();
                break;
            case QuestTaskType::collector:
                manager->QuestCollect();
                break;
            case QuestTaskType::wanderer:
                manager->QuestWalk();
                break;
        }
    }

    int ActiveQuests() { return PlayerDataSO::Shared(*world)->GetActiveQuestsNumber(); }
    // Uses at(), so an index outside the list throws instead of reading past its end.
    Skin& SkinAt(int index) {
        return world->GetAssets().Load<ListOfSkinsSO>("ListOfSkinsSO")->skins.at(index);
    }

    TestWorld world;
    nf::Ref<QuestsDatabase> database;
    nf::Ref<QuestManager> manager;
    nf::Ref<QuestMenu> menu;
    nf::Ref<nf::SceneObject> popup;
    nf::Ref<nf::UiImage> barImage;
    nf::Ref<nf::Label> barLabel;
};

TEST_F(QuestManagerTest, AGiverTapDropsTheTakenQuestAndOffersAFreshOneInThePopup) {
    // The tap on giver 2 may draw this same template again, so its state proves nothing. The empty
    // database and the active count of 0 show that it was dropped.
    QuestSO& taken = Take(QuestTaskType::collector);
    ASSERT_EQ(ActiveQuests(), 1);
    manager->QuestClick(2);
    EXPECT_EQ(database->GetQuestsCount(), 0);
    EXPECT_EQ(ActiveQuests(), 0);
    int generated = 0;
    for (const auto& quest : manager->quests) {
        if (quest->questState != QuestState::Generated) continue;
        ++generated;
        EXPECT_EQ(quest->GetQuestID(), 2);
        EXPECT_EQ(menu->PopupPanelAmount->text, std::to_string(quest->requiredAmmount));
        EXPECT_EQ(menu->PopupPanelDescription->GetComponent<UIlocalizedTMP>()->labelTextKey,
                  quest->GetDescription());
    }
    EXPECT_EQ(generated, 1);
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(barImage->color.a, 0) << "no quest taken: the bar is hidden";
    (void)taken;
}

TEST_F(QuestManagerTest, EachCounterCountsOnlyItsOwnKindOnlyWhileTakenAndNotInTheStoryTunnel) {
    const QuestTaskType types[] = {QuestTaskType::destroyer, QuestTaskType::collector,
                                   QuestTaskType::wanderer};
    for (const QuestTaskType type : types) {
        SCOPED_TRACE(nf::EnumName(type));
        // Some quest is now on offer, of whichever kind was drawn, and all three events are sent
        // so that its own kind is among them.
        manager->QuestClick(1);
        for (const QuestTaskType other : types)
            CountOne(other);
        for (const auto& quest : manager->quests)
            EXPECT_EQ(quest->currentAmmount, 0) << "offered, not taken: nothing counts";

        QuestSO& quest = Take(type);
        // Raised after taking, so that the drawn amount cannot end the quest during the counting.
        quest.requiredAmmount = 100;
        // No time has passed since the landing sent while the quest was only on offer. A landing
        // that was not counted must therefore not hold this one back.
        for (const QuestTaskType other : types)
            CountOne(other);
        EXPECT_EQ(quest.currentAmmount, 1) << "one event of its kind among three kinds";
        EXPECT_EQ(barLabel->text, "Q 1 / 100 ");

        const auto game = world->CreateObject("GameManager")->AddComponent<GameManager>();
        game->isStory = true;
        // Without this wait a landing could be ignored because of the pause, and the story flag
        // would not be tested.
        world.Run(60);  // past the landings' pause
        CountOne(type);
        EXPECT_EQ(quest.currentAmmount, 1) << "the story tunnel counts nothing";
        // The manager with the story flag must be gone before the next round, or nothing would
        // count there either.
        world->Destroy(game->Owner());
        world.Run(1);
    }
}

// 25 ticks are half a second. The third landing comes 51 ticks, or 1.02 s, after the first and
// counts. It is only 26 ticks after the ignored one, so an ignored landing does not restart the
// pause.
TEST_F(QuestManagerTest, LandingsCountAtMostOncePerSecondOfGameTime) {
    QuestSO& quest = Take(QuestTaskType::wanderer);
    quest.requiredAmmount = 100;
    manager->QuestWalk();
    world.Run(25);  // 0.5 s
    manager->QuestWalk();
    EXPECT_EQ(quest.currentAmmount, 1);
    world.Run(26);
    manager->QuestWalk();
    EXPECT_EQ(quest.currentAmmount, 2);
}

TEST_F(QuestManagerTest, TheLastEventCompletesTheQuestPaysItsGiverAndHidesTheBar) {
    QuestSO& quest = Take(QuestTaskType::destroyer, 2);
    quest.requiredAmmount = 7;
    // Six of seven: the giver's stored count must still be missing, as progress alone pays
    // nothing. The seventh event creates it with 1. Its key starts with the giver's number,
    // followed by the circle's name.
    for (int i = 0; i < 6; ++i)
        manager->QuestSabatage();
    EXPECT_EQ(barLabel->text, "Q 6 / 7 ");
    EXPECT_FALSE(world->GetPrefs().HasKey("2Firstquest"));
    manager->QuestSabatage();
    EXPECT_EQ(world->GetPrefs().GetInt("2Firstquest", 0), 1);
    EXPECT_EQ(database->GetQuestsCount(), 0);
    EXPECT_EQ(quest.questState, QuestState::DontAffected);
    EXPECT_EQ(ActiveQuests(), 0);
    EXPECT_EQ(barLabel->text, "");
    EXPECT_EQ(barImage->color.a, 0);
    EXPECT_TRUE(world.log->Contains(LogLevel::Info, "2Firstquest counter is 1"));
}

// Giver 1 starts with a closed skin: completions one and two leave it closed, the third opens it
// and a fourth changes nothing. Giver 2's skin is open from the start, and its first two
// completions, still below the limit, must not close it.
TEST_F(QuestManagerTest, TheThirdCompletionOpensTheGiversSkinAndNoCompletionEverLocksOne) {
    struct Case {
        int id;
        int skin;  // giver 1 of the First gives skin 1, giver 2 skin 2
        bool openBefore;
        std::vector<bool> openAfterEach;
    };
    const Case cases[] = {
        {1, 1, false, {false, false, true, true}},
        {2, 2, true, {true, true, true}},  // opened by the Second's giver 1: stays open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Drops the completion counts of the previous case. This comes before the skin is set, so
        // the wipe cannot undo the starting state.
        world->GetPrefs().DeleteAll();
        SkinAt(c.skin).SkinIsOpen(c.openBefore);
        for (std::size_t i = 0; i < c.openAfterEach.size(); ++i) {
            QuestSO& quest = Take(QuestTaskType::collector, c.id);
            // One soul is enough to complete the quest; it then goes idle, so each completion
            // needs a new Take.
            quest.requiredAmmount = 1;
            manager->QuestCollect();
            EXPECT_EQ(SkinAt(c.skin).SkinIsOpen(), c.openAfterEach[i]) << "completion " << i + 1;
        }
        menu->UpdateQUestMenuInfo();  // the board shows the new count when it next opens
        const QuestPanel& card =
            c.id == 1 ? *menu->firstQuestPanelScript : *menu->secondQuestPanelScript;
        // The count is not capped at the limit: giver 1 shows "4/3" after four completions, giver
        // 2 "3/3".
        EXPECT_EQ(card.counter->text, fmt::format("{0}/3", c.openAfterEach.size()));
        EXPECT_FALSE(card.lockImage->ActiveSelf());
        EXPECT_EQ(card.Frame()->color, (nf::Color{20, 255, 0, 255}));
    }
}

TEST_F(QuestManagerTest, StartingWithoutAGeneratedQuestWarnsHidesThePopupAndTakesNothing) {
    // Opened by hand, since no giver was tapped; a refused start has to close it too.
    popup->SetActive(true);
    EXPECT_FALSE(manager->AcceptQuest());
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(database->GetQuestsCount(), 0);
    EXPECT_EQ(ActiveQuests(), 0);
    EXPECT_TRUE(world.log->Contains(LogLevel::Warning, "there is no generated quest to accept"));
}

TEST_F(QuestManagerTest, GivingUpDropsTheQuestAndStoresNoActiveQuest) {
    QuestSO& quest = Take(QuestTaskType::wanderer);
    manager->QuestFailed();
    EXPECT_EQ(quest.questState, QuestState::DontAffected);
    EXPECT_EQ(database->GetQuestsCount(), 0);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(world->GetPrefs().GetInt("playerActiveQuestsNumberkey", -1), 0);
    EXPECT_EQ(barImage->color.a, 0);
}

TEST_F(QuestManagerTest, TheWipeAlsoIdlesAQuestOfferedButNotTaken) {
    world->CreateObject("DataManager")->AddComponent<DataManager>();
    // An offered quest is not yet in the database, so clearing the database alone would not reach
    // it. The wipe has to idle the manager's templates as well.
    manager->QuestClick(1);
    DataManager::Instance().HardReset();
    for (const auto& quest : manager->quests)
        EXPECT_EQ(quest->questState, QuestState::DontAffected);
    EXPECT_FALSE(manager->AcceptQuest()) << "nothing left to take after a wipe";
}

}  // namespace
}  // namespace ninefold
