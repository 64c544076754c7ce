/*
 * Tests the quest templates and their database on their own, without the manager. Generating a
 * template draws its amount and at most one modifier, counting raises it up to that amount, and a
 * reset makes it idle but keeps its authored values. The database lists running quests, and a
 * check for completed ones reports, resets and removes them. Templates are changed in place, so a
 * test that uses one again generates it anew first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/core/RegisterGameTypes.h"
#include "game/quests/QuestsDatabase.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestWorld;

// Listed in the order of the draw's bands, from the lowest fifth up; None stands for a quest with
// no flag set.
enum class Mod { WithOutShells, FragilePlatforms, LavaRain, RareMP, None };

Mod ModOf(const QuestSO& quest) {
    // The flags are bools, so their sum is the number set. With more than one set the check fails,
    // and the first in the order below is returned.
    const int set = quest.GetWithOutShells() + quest.GetFragilePlatforms() + quest.GetLavaRain() +
                    quest.GetRareMP();
    EXPECT_LE(set, 1) << "at most one modifier at a time";
    if (quest.GetWithOutShells()) return Mod::WithOutShells;
    if (quest.GetFragilePlatforms()) return Mod::FragilePlatforms;
    if (quest.GetLavaRain()) return Mod::LavaRain;
    if (quest.GetRareMP()) return Mod::RareMP;
    return Mod::None;
}

class QuestsTest : public ::testing::Test {
protected:
    QuestsTest() {
        RegisterGameTypes(world->Types());
        database = world->GetAssets().Load<QuestsDatabase>("QuestsDatabase");
        destroyer = world->GetAssets().Load<QuestSO>("QuestDestroyer");
        collector = world->GetAssets().Load<QuestSO>("QuestCollector");
        wanderer = world->GetAssets().Load<QuestSO>("QuestWanderer");
    }
    std::vector<std::string> InfoLines() const { return world.log->Texts(LogLevel::Info); }

    // Built anew for each test, together with its log.
    TestWorld world;
    nf::Ref<QuestsDatabase> database;
    nf::Ref<QuestSO> destroyer, collector, wanderer;
};

TEST_F(QuestsTest, TheAuthoredTemplatesCountOneThingEachAndTheDatabaseStartsEmpty) {
    // Stops the test here if a template failed to load, because the lines below dereference all of
    // them.
    ASSERT_TRUE(database && destroyer && collector && wanderer);
    EXPECT_EQ(database->GetQuestsCount(), 0);
    EXPECT_EQ(destroyer->questTaskType, QuestTaskType::destroyer);
    EXPECT_EQ(collector->questTaskType, QuestTaskType::collector);
    EXPECT_EQ(wanderer->questTaskType, QuestTaskType::wanderer);
    EXPECT_EQ(destroyer->GetDescription(), "quest_destroyer");
    EXPECT_EQ(collector->GetDescription(), "quest_collector");
    EXPECT_EQ(wanderer->GetDescription(), "quest_wanderer");
    EXPECT_EQ(collector->questState, QuestState::DontAffected);
}

TEST_F(QuestsTest, GeneratedAmountsCoverTheirWholeInclusiveRangeAndNoMore) {
    struct Case {
        nf::Ref<QuestSO> quest;
        int min, max;
    };
    const Case cases[] = {{destroyer, 7, 12}, {collector, 8, 20}, {wanderer, 50, 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quest->GetDescription());
        std::map<int, int> seen;
        // The widest range, 50 to 70, has 21 amounts. If they are equally likely, the chance that
        // a given one stays out of 1000 draws is (20/21)^1000, below 1e-20.
        for (int i = 0; i < 1000; ++i) {
            c.quest->GenerateQuest(CirclesOfHell::Seventh, 2);
            ++seen[c.quest->GetQuestRequiredAmmount()];
        }
        // The map is sorted by amount, so its ends are the smallest and largest drawn. With the
        // size they prove there are no gaps: 7 to 12 must give 6 different amounts.
        EXPECT_EQ(seen.begin()->first, c.min);
        EXPECT_EQ(seen.rbegin()->first, c.max);
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min + 1) << "every amount can come up";
        EXPECT_EQ(c.quest->questState, QuestState::Generated);
        EXPECT_EQ(c.quest->GetQuestCircleOfHell(), CirclesOfHell::Seventh);
        EXPECT_EQ(c.quest->GetQuestID(), 2);
        EXPECT_EQ(c.quest->GetQuestCurrentAmmount(), 0);
    }
}

TEST_F(QuestsTest, EachModifierAndNoModifierComeUpAboutOneTimeInFive) {
    std::map<Mod, int> seen;
    // A fifth of 5000 is 1000, and the tolerance is 200. The standard deviation of such a count is
    // about 28, so chance alone will hardly ever fail this.
    const int runs = 5000;
    for (int i = 0; i < runs; ++i) {
        collector->GenerateQuest(CirclesOfHell::First, 1);
        ++seen[ModOf(*collector)];
    }
    ASSERT_EQ(seen.size(), 5u);
    for (const auto& [mod, count] : seen)
        EXPECT_NEAR(count, runs / 5, runs / 25) << static_cast<int>(mod);
    int noMods = 0;
    for (const auto& line : InfoLines())
        noMods += line == "No mods";
    EXPECT_EQ(noMods, seen[Mod::None]) << "\"No mods\" is logged exactly when none is drawn";
}

// Each limit is inclusive: a draw up to 0.2 gives the first modifier, up to 0.4 the second, up to
// 0.6 the third, up to 0.8 the fourth, and anything higher gives none. nextafter yields the very
// next double, which must already fall into the band above.
TEST_F(QuestsTest, ModifierLimitsBelongToTheBandBelowThem) {
    struct Case {
        double r;
        Mod expected;
    };
    const Case cases[] = {
        {0.0, Mod::WithOutShells},
        {0.2, Mod::WithOutShells},
        {std::nextafter(0.2, 1.0), Mod::FragilePlatforms},
        // The draw is single precision and is widened before it meets the limits: the float
        // nearest 0.2 lies just above the double 0.2.
        {static_cast<double>(0.2f), Mod::FragilePlatforms},
        {0.4, Mod::FragilePlatforms},
        {0.5, Mod::LavaRain},
        {0.6, Mod::LavaRain},
        {0.8, Mod::RareMP},
        {std::nextafter(0.8, 1.0), Mod::None},
        {1.0, Mod::None},
    };
    for (const auto& c : cases) {
        // Without this, a "No mods" line from an earlier case would satisfy the check of a later
        // one.
        world.log->lines.clear();
        wanderer->m_LavaRain = true;  // a previous modifier never survives a new draw
        wanderer->SetModifierFromDraw(c.r);
        EXPECT_EQ(ModOf(*wanderer), c.expected) << c.r;
        EXPECT_EQ(world.log->Contains(LogLevel::Info, "No mods"), c.expected == Mod::None) << c.r;
    }
}

TEST_F(QuestsTest, CountingStopsAtTheRequiredAmountAndOnlyForItsOwnTask) {
    collector->GenerateQuest(CirclesOfHell::First, 1);
    // One short of the goal: the first item reaches it and the second must leave the count there.
    collector->currentAmmount = collector->requiredAmmount - 1;
    collector->ItemCollected();
    EXPECT_TRUE(collector->IsReached());
    collector->ItemCollected();
    EXPECT_EQ(collector->GetQuestCurrentAmmount(), collector->GetQuestRequiredAmmount());

    struct Case {
        nf::Ref<QuestSO> quest;
        // A pointer to the counting method, so that one table can send each event to a quest of
        // its own or of another kind.
        void (QuestSO::*count)();
        bool counts;
    };
    const Case cases[] = {
        {destroyer, &QuestSO::EnemyKilled, true}, {destroyer, &QuestSO::ItemCollected, false},
        {wanderer, &QuestSO::EnemyKilled, false}, {wanderer, &QuestSO::WalkPassed, true},
        {collector, &QuestSO::WalkPassed, false},
    };
    for (const auto& c : cases) {
        // Sets the count back to 0, as the destroyer and the wanderer each appear twice. The
        // quests are generated but never activated, and still count: a template does not check
        // that it was taken.
        c.quest->GenerateQuest(CirclesOfHell::First, 1);
        (c.quest.Get()->*c.count)();
        EXPECT_EQ(c.quest->GetQuestCurrentAmmount(), c.counts ? 1 : 0) << c.quest->GetDescription();
    }
}

TEST_F(QuestsTest, ResetKeepsTheAuthoredValuesAndTheCircle) {
    destroyer->GenerateQuest(CirclesOfHell::Sixth, 2);
    destroyer->ActivateQuest();
    destroyer->currentAmmount = 3;
    // Clears the progress alone; the quest stays activated, unlike after Reset below.
    destroyer->ResetQuestAmounts();
    EXPECT_EQ(destroyer->GetQuestCurrentAmmount(), 0);
    EXPECT_EQ(destroyer->questState, QuestState::Activated);
    // Set by hand because the draw may have left every flag off, and then Reset would have nothing
    // to clear.
    destroyer->m_RareMP = true;
    destroyer->Reset();
    EXPECT_EQ(destroyer->questState, QuestState::DontAffected);
    EXPECT_EQ(destroyer->GetQuestID(), 0);
    EXPECT_EQ(destroyer->GetQuestRequiredAmmount(), 0);
    EXPECT_EQ(ModOf(*destroyer), Mod::None);
    EXPECT_EQ(destroyer->GetDescription(), "quest_destroyer");
    EXPECT_EQ(destroyer->questTaskType, QuestTaskType::destroyer);
    EXPECT_EQ(destroyer->GetQuestCircleOfHell(), CirclesOfHell::Sixth);
}

TEST_F(QuestsTest, CompletedQuestsAreReportedMadeIdleAndUnlistedWhileRunningOnesStay) {
    collector->GenerateQuest(CirclesOfHell::Third, 1);
    collector->ActivateQuest();
    // Completed by hand, while the destroyer stays at 0 and so counts as running.
    collector->currentAmmount = collector->requiredAmmount;
    destroyer->GenerateQuest(CirclesOfHell::Third, 2);
    destroyer->ActivateQuest();
    // Copied now because the check resets the completed quest, which sets its required amount to
    // 0.
    const int required = collector->requiredAmmount;
    const int destroyerRequired = destroyer->requiredAmmount;
    database->AddQuest(*collector);
    database->AddQuest(*destroyer);
    world.log->lines.clear();

    database->CheckCompletedQuests();

    // The line carries the real amount, so the report has to be made before the reset. The exact
    // comparison also shows that the running quest is not mentioned.
    EXPECT_EQ(InfoLines(),
              std::vector<std::string>{fmt::format("quest_collector {0} completed", required)});
    ASSERT_EQ(database->GetQuestsCount(), 1);
    EXPECT_EQ(database->GetQuestsList()[0], destroyer);
    EXPECT_EQ(destroyer->questState, QuestState::Activated);
    EXPECT_EQ(destroyer->GetQuestRequiredAmmount(), destroyerRequired);
    EXPECT_EQ(collector->questState, QuestState::DontAffected);
    EXPECT_EQ(collector->GetQuestID(), 0);
    EXPECT_EQ(collector->GetQuestCircleOfHell(), CirclesOfHell::Third);

    // A second pass with the remaining quest completed must leave the list empty.
    destroyer->currentAmmount = destroyerRequired;
    database->CheckCompletedQuests();
    EXPECT_EQ(database->GetQuestsCount(), 0);
}

TEST_F(QuestsTest, TheDatabaseLogsWhatComesAndGoesAndClearsEvenWhenEmpty) {
    // Nothing is listed yet, but the clearing is still logged, as the first expected line shows.
    database->ClearQuests();
    wanderer->GenerateQuest(CirclesOfHell::Eighth, 1);
    database->AddQuest(*wanderer);
    // This one was never generated: the database takes a quest in any state. Its log lines use the
    // asset's name, not the description key.
    database->AddQuest(*collector);
    database->RemoveQuest(*wanderer);
    EXPECT_EQ(database->GetQuestsList(), std::vector<nf::Ref<QuestSO>>{collector});
    database->AddQuest(*wanderer);
    database->ClearQuests();
    EXPECT_EQ(database->GetQuestsCount(), 0);
    // Clearing makes the listed quests idle as well as removing them.
    EXPECT_EQ(wanderer->questState, QuestState::DontAffected);
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{
                  "Quests DB was cleared", "Quest: QuestWanderer was added",
                  "Quest: QuestCollector was added", "Quest: QuestWanderer was removed",
                  "Quest: QuestWanderer was added", "Quests DB was cleared"}));
}

TEST(QuestsDatabase, EmptyAuthoredEntriesAreDroppedWithAnError) {
    TestWorld world;
    // A local database, so the loaded asset is left alone and OnLoaded is called by hand.
    QuestsDatabase database;
    database.quests = {nullptr};
    // A dropped entry is logged as an error with its index, yet OnLoaded still returns true.
    EXPECT_TRUE(database.OnLoaded(world->GetLog()));
    EXPECT_EQ(database.GetQuestsCount(), 0);
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "quests[0] is empty and was dropped"));
}

}  // namespace
}  // namespace ninefold
