#include <gtest/gtest.h>

#include "game/player/ListOfSkinsSO.h"
#include "game/player/PlayerDataSO.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestMenu.h"
#include "game/quests/QuestPanel.h"
#include "game/quests/QuestSO.h"
#include "scenarios/RealGame.h"

namespace ninefold {
namespace {

using nf::LogLevel;

// The quest board on the real game: a giver's quest is taken at the hub's board, counted by what
// the farm run really does, paid to its giver, and its giver's skin comes with the third.
class QuestsOnTheRealGame : public scenario::RealGame {
protected:
    QuestManager& Quests() { return *QuestManager::Find(); }
    // Opens the board as a player standing at it does and asks giver `id` for a quest; the one
    // the popup offers.
    QuestSO* Ask(int id) {
        const auto menu = world->FindObjectOfType<QuestMenu>();
        if (menu->PopupPanel->ActiveSelf()) {  // back from an offer to the givers
            EXPECT_TRUE(world->Service<nf::UiSystem>().Tap(menu->popupCloseButton->Owner()));
            world.Run(1, scenario::kFrame);
        }
        if (!world->Service<nf::UiSystem>().FindElement("QuestBoardPanel")) Tap("QuestButton");
        EXPECT_TRUE(world->Service<nf::UiSystem>().FindElement("QuestBoardPanel"));
        const QuestPanel& giver =
            id == 1 ? *menu->firstQuestPanelScript : *menu->secondQuestPanelScript;
        EXPECT_TRUE(world->Service<nf::UiSystem>().Tap(giver.giverButton->Owner()));
        world.Run(1, scenario::kFrame);
        EXPECT_TRUE(menu->PopupPanel->ActiveSelf()) << "the giver's popup shows its quest";
        for (const auto& quest : Quests().quests) {
            if (quest->questState == QuestState::Generated) return quest.Get();
        }
        ADD_FAILURE() << "no quest was generated";
        return nullptr;
    }
    // Farm runs until `quest` is done, each ended at the level's top; false after `runs` runs.
    bool RunUntilDone(const QuestSO& quest, int runs) {
        for (int run = 0; run < runs; ++run) {
            if (run > 0) EnterTunnel(-1, "FarmPanel");
            Climb(240, [&] { return Manager().IsInSafeArea(); });
            if (!Manager().IsInSafeArea()) return false;
            Play(1);
            Tap("OkButton");  // the run's reward
            if (quest.questState != QuestState::Activated) return true;
            WalkHome();
        }
        return false;
    }
    // Back to the board from wherever the last walk left the character.
    void WalkHome() {
        Manager().PlayerTPtoSafeArea(false, true);
        Play(0.5f);
    }
    int Others(const QuestSO& taken) {
        int counted = 0;
        for (const auto& quest : Quests().quests) {
            if (quest.Get() != &taken) counted += quest->GetQuestCurrentAmmount();
        }
        return counted;
    }
};

TEST_F(QuestsOnTheRealGame, AGiversQuestsAreCountedByTheRunPaidAndTheThirdOpensItsSkin) {
    Launch();
    Tap("StartButton");
    ASSERT_TRUE(Manager().IsInSafeArea());
    const auto skins = world->GetAssets().Load<ListOfSkinsSO>("ListOfSkinsSO");
    ASSERT_FALSE(skins->skins.at(1).SkinIsOpen()) << "the First's first giver's skin";

    for (int done = 1; done <= 3; ++done) {
        SCOPED_TRACE(done);
        // Souls come in every run, so a soul quest is the one a few runs finish; a player asks
        // again until the giver offers one, as the popup's back lets them.
        QuestSO* quest = Ask(1);
        for (int ask = 0; ask < 50 && quest && quest->questTaskType != QuestTaskType::collector;
             ++ask) {
            quest = Ask(1);
        }
        ASSERT_TRUE(quest);
        ASSERT_EQ(quest->questTaskType, QuestTaskType::collector);
        EXPECT_GT(quest->GetQuestRequiredAmmount(), 0);
        Tap("StartButton");  // takes it and starts the farm run
        ASSERT_TRUE(Manager().isFarm);
        EXPECT_EQ(quest->questState, QuestState::Activated);
        EXPECT_EQ(PlayerDataSO::Shared(*world)->GetActiveQuestsNumber(), 1);
        Climb(8, [] { return false; });
        EXPECT_EQ(Others(*quest), 0) << "the run counts for the taken quest alone";
        ASSERT_TRUE(RunUntilDone(*quest, 3)) << "a soul quest takes one to three farm runs";
        EXPECT_EQ(Quests().CompletedQuests(1, CirclesOfHell::First), done);
        EXPECT_EQ(Quests().CompletedQuests(2, CirclesOfHell::First), 0);
        EXPECT_EQ(skins->skins.at(1).SkinIsOpen(), done == 3);
        WalkHome();
    }
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(QuestsOnTheRealGame, AFailedQuestStoresNoneTheNextAskMakesANewOneAndTheWipeClearsAll) {
    Launch();
    Tap("StartButton");
    QuestSO* first = Ask(2);
    ASSERT_TRUE(first);
    Tap("StartButton");
    ASSERT_TRUE(Manager().isFarm);
    Die();
    ASSERT_TRUE(LosePanelOpen());
    Tap("GiveUpButton");
    Play(1.5f);
    ASSERT_TRUE(Manager().IsInSafeArea());
    EXPECT_EQ(PlayerDataSO::Shared(*world)->GetActiveQuestsNumber(), 0);
    EXPECT_NE(first->questState, QuestState::Activated) << "the quest failed with the run";

    WalkHome();
    QuestSO* next = Ask(2);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetQuestCurrentAmmount(), 0) << "a fresh quest";
    Tap("StartButton");
    Play(3);
    Manager().GameHardReset();
    for (const auto& quest : Quests().quests) {
        EXPECT_EQ(quest->questState, QuestState::DontAffected) << quest->GetDescription();
        EXPECT_EQ(quest->GetQuestCurrentAmmount(), 0);
    }
    EXPECT_EQ(PlayerDataSO::Shared(*world)->GetActiveQuestsNumber(), 0);
    EXPECT_EQ(Quests().CompletedQuests(2, CirclesOfHell::First), 0);
}

}  // namespace
}  // namespace ninefold
