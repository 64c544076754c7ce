/*
 * Drives the advertisement simulator through loading, failing, showing and closing, in frames of a
 * tenth of a second. An advert's requests return at once, and its events arrive from later frames,
 * so each test acts, runs some time and then compares the journal of events. The fixture sets up
 * and initialises a simulator that belongs to its world, and the shown advert is examined through
 * that world's user interface.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/AdSimulator.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace nf {
namespace {

// One advert's events as they arrive, in order.
struct Journal {
    std::vector<std::string> events;
    // The handlers capture this journal by address, so it has to stay in place for as long as the
    // advert may raise events.
    void Watch(Interstitial& advert) {
        advert.OnAdLoaded.Add([this] { events.push_back("loaded"); });
        advert.OnAdFailedToLoad.Add(
            [this](const std::string& reason) { events.push_back("failed: " + reason); });
        advert.OnAdOpening.Add([this] { events.push_back("opening"); });
        advert.OnAdClosed.Add([this] { events.push_back("closed"); });
    }
};

class AdSimulatorTest : public ::testing::Test {
protected:
    AdSimulatorTest() {
        InstallEngine(*world);
        world->Service<RenderSystem>().UseNone(1080, 1920);
        // A load is answered after one second, none fail, and a shown advert counts down from
        // five. Tests that need something else change the settings before they load.
        simulator.Settings() = {1.0f, 0.0f, 5.0f};
        simulator.Initialize("app");
    }
    // Frames of a tenth of a second of real time.
    void Seconds(float seconds) { world.Run(static_cast<int>(seconds * 10 + 0.5f), 0.1f); }
    // Gives a plain text when the label is absent, so a test sees a mismatch instead of following
    // a null reference.
    std::string Countdown() {
        const Ref<SceneObject> seconds = ui.FindElement("Seconds");
        return seconds ? seconds->GetComponent<Label>()->text : "(none)";
    }

    // Must stay the first member: the simulator and interface references below are initialised
    // from it.
    test::TestWorld world;
    AdSimulator& simulator = *world->Service<Advertising>().Simulator();
    UiSystem& ui = world->Service<UiSystem>();
    Journal journal;
};

TEST_F(AdSimulatorTest, ALoadAnswersFromAFrameAfterItsDelayNeverInsideTheCall) {
    const auto advert = simulator.CreateInterstitial("unit");
    journal.Watch(*advert);
    advert->LoadAd(AdRequestBuilder().AddExtra("npa", "1").Build());
    EXPECT_TRUE(journal.events.empty());
    // Eight frames, which is short of the one second delay; the three frames added below bring the
    // total to 1.1 s and past it.
    Seconds(0.8f);
    EXPECT_TRUE(journal.events.empty());
    EXPECT_FALSE(advert->IsLoaded());
    Seconds(0.3f);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(advert->IsLoaded());

    ASSERT_EQ(simulator.Loads().size(), 1u);
    EXPECT_EQ(simulator.Loads()[0].unitId, "unit");
    EXPECT_EQ(simulator.Loads()[0].request.Extra("npa"), "1");
}

TEST_F(AdSimulatorTest, LoadsFailAtTheSetRateAndBeforeTheNetworkIsInitialised) {
    // At a rate of 1 each load fails, which keeps the random choice out of the test.
    simulator.Settings().failureRate = 1;
    const auto advert = simulator.CreateInterstitial("unit");
    journal.Watch(*advert);
    advert->LoadAd({});
    Seconds(1.1f);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"failed: no fill"}));
    EXPECT_FALSE(advert->IsLoaded());

    // A second world whose simulator never gets Initialize, unlike the fixture's own. The load is
    // still answered by an event, and with a different reason.
    test::TestWorld fresh;
    AdSimulator& uninitialised = *fresh->Service<Advertising>().Simulator();
    const auto early = uninitialised.CreateInterstitial("unit");
    Journal earlyJournal;
    earlyJournal.Watch(*early);
    early->LoadAd({});
    fresh.Run(30, 0.1f);
    EXPECT_EQ(earlyJournal.events,
              (std::vector<std::string>{"failed: the network was not initialised"}));
}

TEST_F(AdSimulatorTest, AShownAdvertCoversTheScreenCountsDownAndClosesOnlyThroughItsButton) {
    const auto advert = simulator.CreateInterstitial("unit");
    journal.Watch(*advert);
    advert->LoadAd({});
    Seconds(1.1f);
    advert->Show();
    EXPECT_EQ(journal.events, (std::vector<std::string>{"loaded"}));  // opening comes next frame
    Seconds(0.1f);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"loaded", "opening"}));
    EXPECT_TRUE(simulator.Showing());
    EXPECT_EQ(Countdown(), "5");

    Seconds(2.05f);
    EXPECT_EQ(Countdown(), "3");
    // Emptied here so that the warning looked for at the end cannot be left over from an earlier
    // step.
    world.log->lines.clear();
    EXPECT_FALSE(ui.Click(AdSimulator::kCloseName));  // not there yet: the cover takes the tap
    Seconds(3.0f);
    // More than five seconds have passed since the opening, so the countdown has given way to the
    // close button.
    EXPECT_EQ(ui.FindElement(AdSimulator::kCountdownName), nullptr);
    ASSERT_TRUE(ui.Click(AdSimulator::kCloseName));
    // Showing turns false inside the click itself, while the closed event waits for the next
    // frame.
    EXPECT_FALSE(simulator.Showing());
    Seconds(0.1f);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(advert->IsLoaded());  // used up: the next show needs a load of its own

    advert->Show();
    EXPECT_TRUE(world.log->Contains(LogLevel::Warning, "no loaded advertisement"));
    EXPECT_FALSE(simulator.Showing());
}

TEST_F(AdSimulatorTest, AReleasedAdvertGetsNoMoreEvents) {
    auto advert = simulator.CreateInterstitial("unit");
    journal.Watch(*advert);
    advert->LoadAd({});
    // Released with the load still pending. The two seconds that follow take in the moment its
    // answer was due, and nothing may reach the journal.
    advert.reset();
    Seconds(2);
    EXPECT_TRUE(journal.events.empty());
}

}  // namespace
}  // namespace nf
