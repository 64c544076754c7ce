/*
 * Sends design events through the Analytics service and checks the outbox file they land in, one
 * JSON object to a line. The results are looked at in two ways: as raw lines of the data folder,
 * and through OutboxAnalytics::Read, which Ids reduces to the event ids in file order. The test
 * world's log is counted as well, so the tests pin down which input is worth a warning.
 */
#include <gtest/gtest.h>

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/services/Analytics.h"
#include "support/TestWorld.h"

namespace nf {
namespace {

// An instant written as UTC to the millisecond, e.g. "2026-12-23T12:00:00.000Z".
bool IsUtcMillisecondTime(const std::string& text) {
    // A 'd' in the shape stands for a digit and other characters for themselves, so just the form
    // is checked: a month of 99 would pass.
    const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // isdigit is undefined for a negative char, which a non-ASCII byte can be, hence the cast.
        const bool ok = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                                        : text[i] == shape[i];
        if (!ok) return false;
    }
    return true;
}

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
    // With exceptions off, a malformed line parses to a discarded value, which the is_object check
    // turns into a readable failure.
    const auto event = nlohmann::ordered_json::parse(lines[0], nullptr, false);
    ASSERT_TRUE(event.is_object()) << lines[0];
    EXPECT_EQ(event.dump(), lines[0]) << "one compact line, time first";
    ASSERT_EQ(event.size(), 2u) << lines[0];
    EXPECT_TRUE(IsUtcMillisecondTime(event.value("time", ""))) << lines[0];
    EXPECT_EQ(event.value("id", ""), "Questionary:End");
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

    // The new event has to start on a line of its own: joined to the torn text it would make one
    // unreadable line, and Read would lose it.
    world->Service<Analytics>().Initialize();
    world->Service<Analytics>().DesignEvent("Circles:CirclePassed_1");
    EXPECT_EQ(Ids(*world), (std::vector<std::string>{"Questionary:End", "Circles:CirclePassed_1"}));
}

}  // namespace
}  // namespace nf
