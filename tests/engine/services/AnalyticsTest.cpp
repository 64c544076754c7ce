#include <gtest/gtest.h>

#include <regex>

#include "engine/services/Analytics.h"
#include "support/TestWorld.h"

namespace nf {
namespace {

std::vector<std::string> Ids(World& world) {
    std::vector<std::string> ids;
    for (const OutboxEvent& event : OutboxAnalytics::Read(world.GetDataFolder(), world.GetLog())) {
        ids.push_back(event.id);
    }
    return ids;
}

TEST(Analytics, EachDesignEventIsOneJsonLineWithItsTimeAndIdInTheOutbox) {
    test::TestWorld world;
    Analytics& analytics = world->Service<Analytics>();
    analytics.Initialize();
    analytics.DesignEvent("Questionary:End");
    analytics.DesignEvent("Circles:CirclePassed_1");

    const auto lines = world->GetDataFolder().ReadLines(OutboxAnalytics::kOutboxFile);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(
        lines[0],
        std::regex(
            R"(\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z","id":"Questionary:End"\})")))
        << lines[0];
    EXPECT_EQ(Ids(*world), (std::vector<std::string>{"Questionary:End", "Circles:CirclePassed_1"}));
    EXPECT_EQ(world.log->Count(LogLevel::Warning), 0);
}

TEST(Analytics, AnEventBeforeInitialisingIsKeptWithOneWarning) {
    test::TestWorld world;
    Analytics& analytics = world->Service<Analytics>();
    analytics.DesignEvent("Skin:Start");
    analytics.DesignEvent("Skin:Start");
    EXPECT_EQ(Ids(*world), (std::vector<std::string>{"Skin:Start", "Skin:Start"}));
    EXPECT_EQ(world.log->Count(LogLevel::Warning), 1);
}

TEST(Analytics, TheOutboxSurvivesATornLastLineAndSkipsLinesThatAreNoEvents) {
    test::TestWorld world;
    DataFolder& folder = world->GetDataFolder();
    ASSERT_TRUE(folder.WriteAllText(OutboxAnalytics::kOutboxFile,
                                    "{\"time\":\"t\",\"id\":\"Questionary:End\"}\n"
                                    "not json\n"
                                    "{\"time\":\"t\",\"id\":\"Circles:Circ"));
    EXPECT_EQ(Ids(*world), (std::vector<std::string>{"Questionary:End"}));
    EXPECT_TRUE(world.log->Contains(LogLevel::Warning, "not an event: not json"));

    world->Service<Analytics>().Initialize();
    world->Service<Analytics>().DesignEvent("Circles:CirclePassed_1");
    EXPECT_EQ(Ids(*world), (std::vector<std::string>{"Questionary:End", "Circles:CirclePassed_1"}));
}

}  // namespace
}  // namespace nf
