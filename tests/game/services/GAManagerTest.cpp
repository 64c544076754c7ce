/*
 * Checks which analytics events GAManager sends and which counters it leaves behind in the
 * preferences. The tests call the component directly on a headless world and then read two stores:
 * the event ids in the outbox, oldest first, and integer keys in prefs. The outbox only grows
 * within a test, so a test either cuts off what was sent earlier or compares the whole list.
 */
#include <gtest/gtest.h>

#include "game/services/GAManager.h"
#include "tests/game/services/ServicesScene.h"

namespace ninefold {
namespace {

using Ids = std::vector<std::string>;

// The scene base is constructed before the member below, so the game's types are already
// registered when GAManager is added.
class GAManagerTest : public ::testing::Test, protected test::ServicesScene {
protected:
    GAManager& ga = *world->CreateObject("GAManager")->AddComponent<GAManager>();
};

TEST_F(GAManagerTest, AStatueIsNumberedByTheOrderOfTheCirclesWhereItWasFirstUpgraded) {
    struct Case {
        void (*check)(GAManager&, const std::string&);
        const char* prefix;
    };
    const Case cases[] = {
        {[](GAManager& g, const std::string& circle) { g.MagnetCheck(circle); }, "GAMagnet"},
        {[](GAManager& g, const std::string& circle) { g.KamikazeCheck(circle); }, "GAKamikaze"},
        {[](GAManager& g, const std::string& circle) { g.ManaCheck(circle); }, "GAMana"},
        {[](GAManager& g, const std::string& circle) { g.BoyCheck(circle); }, "GABoy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        const std::string prefix = c.prefix;
        // The outbox still holds the events of the earlier cases; this mark lets the case look at
        // its own alone.
        const size_t before = Outbox().size();
        c.check(ga, "Second");
        EXPECT_EQ(prefs.GetInt(prefix + "_Second", -1), 0);
        EXPECT_EQ(prefs.GetInt(prefix, -1), 1);
        c.check(ga, "Second");  // this circle was reported already
        // Stored places count from zero and events from one: "Second" stored 0 and sent Circle_1,
        // so "Fifth" stores 1 and sends Circle_2.
        c.check(ga, "Fifth");
        EXPECT_EQ(prefs.GetInt(prefix + "_Fifth", -1), 1);
        EXPECT_EQ(prefs.GetInt(prefix, -1), 2);
        const Ids all = Outbox();
        const Ids sent(all.begin() + static_cast<long>(before), all.end());
        EXPECT_EQ(sent, (Ids{prefix + ":Circle_1", prefix + ":Circle_2"}));
    }
}

TEST_F(GAManagerTest, CirclesCountOnFromTheStoreAndEventsWithoutBookkeepingGoStraightOut) {
    ga.AddCountCircles();
    ga.AddCountCircles();
    prefs.DeleteKey("GACirclesCount");  // what the questionnaire's last answer does
    ga.AddCountCircles();
    ga.AddCountCircles();
    ga.OpenShopOnCircle("-1");
    ga.QuestStart();
    ga.QuestEnd();
    ga.ReQuest();
    ga.OpenSkin();
    EXPECT_EQ(prefs.GetInt("GACirclesCount"), 2);
    EXPECT_EQ(Outbox(),
              (Ids{"Circles:CirclePassed_1", "Circles:CirclePassed_2", "Circles:CirclePassed_1",
                   "Circles:CirclePassed_2", "Shop:ShopOpened_-1", "Questionary:Start",
                   "Questionary:End", "Questionary:Restart", "Skin:Start"}));
}

TEST_F(GAManagerTest, TestCheckRunsOnlyBehindTheDeveloperFlag) {
    ga.TestCheck();
    EXPECT_TRUE(Outbox().empty());
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Warning, "developer tool"));

    world->GetAssets().Settings()["developerTools"] = true;
    ga.TestCheck();
    const Ids sent = Outbox();
    // Nine rounds of six events and four closing ones make 58.
    ASSERT_EQ(sent.size(), 9u * 6 + 4);
    EXPECT_EQ(Ids(sent.begin(), sent.begin() + 6),
              (Ids{"Circles:CirclePassed_1", "Shop:ShopOpened_0", "GAMagnet:Circle_1",
                   "GAKamikaze:Circle_1", "GAMana:Circle_1", "GABoy:Circle_1"}));
    // Eight full rounds fill indexes 0 to 47, so index 50 is the ninth round's third event.
    EXPECT_EQ(sent[6 * 8 + 2], "GAMagnet:Circle_9");
    EXPECT_EQ(Ids(sent.end() - 4, sent.end()),
              (Ids{"Questionary:End", "Questionary:Start", "Questionary:Restart", "Skin:Start"}));
    EXPECT_EQ(prefs.GetInt("GAMagnet_8", -1), 8);
}

}  // namespace
}  // namespace ninefold
