/*
 * Checks the consent dialog and the three advert slots (continue, double reward and shop reward)
 * against a simulated advert network. Tests store or click a consent answer, let time pass so that
 * loads land, show and close adverts, and then read the simulator's list of load requests. That
 * list is in request order and keeps growing, so its indexes and size show which slot asked again
 * and when. A load is answered after 0.5 s, which is why many tests wait 0.6 s before they expect
 * a slot to be ready. Later tests cover continuing a lost run and retrying failed loads.
 */
#include <SDL_events.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameManager.h"
#include "game/core/GameView.h"
#include "game/core/SettingsView.h"
#include "game/presentation/LocalizationManager.h"
#include "game/services/AdsManager.h"
#include "game/services/GDPC.h"
#include "tests/game/services/ServicesScene.h"

namespace ninefold {
namespace {

// The fixture is itself a services scene, so tests use its world, preferences, simulator and
// clicks without a prefix. Tests that loop over several cases build a local scene in each pass
// instead, so that no stored answer or earlier load carries over.
class AdsManagerTest : public ::testing::Test, protected test::ServicesScene {
protected:
    AdsManagerTest() { AddServices(); }
    AdsManager& Ads() { return AdsManager::Instance(); }
    GDPC& Consent() { return GDPC::Instance(); }
    size_t Loads() const { return simulator.Loads().size(); }
    // The index is range-checked, so asking for a load that was never requested fails the test
    // instead of reading past the list.
    const nf::AdLoadRecord& Load(size_t i) const { return simulator.Loads().at(i); }
    // Shows the advert through `show` and closes it from its own button.
    void ShowAndClose(void (AdsManager::*show)()) {
        (Ads().*show)();
        Seconds(0.1f);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(ui.Click(nf::AdSimulator::kCloseName));
        Seconds(0.1f);
    }
    // Initialised before the constructor body runs, so the settings are read from the world before
    // AddServices is called.
    const AdsSettings settings = AdsSettings::Read(*world);
};

TEST_F(AdsManagerTest, TheConsentAnswerIsStoredAndDecidesWhetherRequestsAskForNoPersonalisation) {
    struct Case {
        const char* button;
        const char* stored;
        bool npa;
    };
    // Agreeing stores "exist" and adds nothing to a request; refusing stores "refuse" and adds the
    // extra "npa" with the value "1". The manager's isCP flag is the opposite of npa.
    for (const Case c :
         {Case{"GDPCYesButton", "exist", false}, Case{"GDPCNoButton", "refuse", true}}) {
        SCOPED_TRACE(c.button);
        test::ServicesScene scene;
        scene.AddServices();
        scene.Seconds(0.1f);
        GDPC::Instance().InitGDPC();
        ASSERT_TRUE(scene.ui.Click(c.button));
        EXPECT_EQ(scene.prefs.GetString("GDRP"), c.stored);
        EXPECT_FALSE(GDPC::Instance().GDPCObj->ActiveSelf());
        EXPECT_EQ(AdsManager::Instance().isCP, !c.npa);
        EXPECT_EQ(scene.simulator.ApplicationId(), settings.applicationId);

        // The three slots in order, each with its own unit; a reload after a close is the same.
        scene.Seconds(0.6f);
        // The three first loads have landed by now. Showing and closing the double reward makes
        // its slot ask again, which is the fourth load checked below.
        AdsManager::Instance().RewardDoubleAds();
        scene.Seconds(0.1f);
        ASSERT_TRUE(scene.ui.Click(nf::AdSimulator::kCloseName));
        scene.Seconds(0.1f);
        const auto& loads = scene.simulator.Loads();
        ASSERT_EQ(loads.size(), 4u);
        const std::string units[] = {settings.interstitialUnitId, settings.doubleRewardUnitId,
                                     settings.shopRewardUnitId, settings.doubleRewardUnitId};
        for (size_t i = 0; i < loads.size(); ++i) {
            EXPECT_EQ(loads[i].unitId, units[i]);
            EXPECT_TRUE(loads[i].request.testDevices.empty());
            // With consent the key must be missing altogether, not present with another value.
            EXPECT_EQ(loads[i].request.Extra("npa"),
                      c.npa ? std::optional<std::string>("1") : std::nullopt);
            EXPECT_EQ(loads[i].request.extras.size(), c.npa ? 1u : 0u);
        }
    }
}

TEST_F(AdsManagerTest, TheDialogShowsOnlyWhileTheAnswerIsMissing) {
    Seconds(0.1f);
    EXPECT_FALSE(Consent().GDPCObj->ActiveSelf());
    Consent().InitGDPC();
    EXPECT_TRUE(Consent().GDPCObj->ActiveSelf());
    EXPECT_EQ(Loads(), 0u);  // nothing is requested before the player answered

    // Answers the open dialog first, so that the last check starts from a closed one. The stored
    // answer is then replaced to show that an agreement on record also keeps the dialog shut.
    Consent().No();
    prefs.SetString("GDRP", "exist");
    Consent().InitGDPC();
    EXPECT_FALSE(Consent().GDPCObj->ActiveSelf());
}

TEST_F(AdsManagerTest, AtStartUpTheGameManagerAsksForConsentFirstAndStartsAdvertsOnceAnswered) {
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered);
        test::ServicesScene scene;
        scene.AddServices();
        if (answered) scene.prefs.SetString("GDRP", "refuse");
        const auto original = scene.world->GetAssets().LoadTemplate("GameManager");
        ASSERT_TRUE(original);
        scene.world->Instantiate(*original);
        // Checked without running a frame: creating the manager must by itself either open the
        // dialog or send the three requests, never both. Analytics starts in both cases.
        EXPECT_EQ(GDPC::Instance().GDPCObj->ActiveSelf(), !answered);
        EXPECT_EQ(scene.simulator.Loads().size(), answered ? 3u : 0u);
        EXPECT_TRUE(scene.world->Service<nf::Analytics>().Initialized());
    }
}

TEST_F(AdsManagerTest,
       InTestModeEverySlotUsesTheTestUnitAndDeviceAndNeverAsksForNoPersonalisation) {
    for (const char* answer : {"exist", "refuse"}) {
        SCOPED_TRACE(answer);
        test::ServicesScene scene;
        scene.AddServices();
        scene.prefs.SetString("GDRP", answer);
        // Set before InitAds, because the three requests go out within that call and take their
        // unit and device from this flag.
        AdsManager::Instance().isTesting = true;
        AdsManager::Instance().InitAds();
        ASSERT_EQ(scene.simulator.Loads().size(), 3u);
        for (const nf::AdLoadRecord& load : scene.simulator.Loads()) {
            EXPECT_EQ(load.unitId, settings.testUnitId);
            EXPECT_EQ(load.request.testDevices, (std::vector<std::string>{settings.testDeviceId}));
            EXPECT_TRUE(load.request.extras.empty());
        }
    }
}

TEST_F(AdsManagerTest, TheSettingsScreenReopensTheDialogAndEveryAdvertFollowsTheChangedAnswer) {
    // Starts from a refusal, so the first three loads carry "npa" and a change to agreement is
    // visible in the later ones.
    prefs.SetString("GDRP", "refuse");
    prefs.SetString("curInsLang", "en");
    world->CreateObject("Localization")->AddComponent<LocalizationManager>();
    const auto menu = world->CreateObject("Menu");
    menu->AddComponent<nf::Canvas>();
    const auto original = world->GetAssets().LoadTemplate("SettingsView");
    ASSERT_TRUE(original);
    world->Instantiate(*original, menu);
    Ads().InitAds();
    Seconds(0.6f);
    for (size_t i = 0; i < Loads(); ++i)
        EXPECT_EQ(Load(i).request.Extra("npa"), "1");

    // The continue slot's next advert is on its way while the player changes the answer.
    ShowAndClose(&AdsManager::ShowInterstitial);
    ASSERT_EQ(Loads(), 4u);
    ASSERT_TRUE(ui.Click("ConsentButton"));
    EXPECT_TRUE(Consent().GDPCObj->ActiveSelf()) << "shown although answered before";
    Seconds(0.1f);
    ASSERT_TRUE(ui.Click("GDPCYesButton"));
    // The counts from here: three first loads, one continue reload after the close, two for the
    // slots that were already loaded, and one more for the continue slot make seven.
    EXPECT_EQ(prefs.GetString("GDRP"), "exist");
    EXPECT_FALSE(Consent().GDPCObj->ActiveSelf());
    EXPECT_TRUE(Ads().isCP);

    // The loaded double and shop adverts were asked for under the old answer: both go at once.
    ASSERT_EQ(Loads(), 6u);
    EXPECT_EQ(Load(4).unitId, settings.doubleRewardUnitId);
    EXPECT_EQ(Load(5).unitId, settings.shopRewardUnitId);
    // The continue advert that lands next is not kept: the slot asks again under the new answer.
    Seconds(0.5f);
    ASSERT_EQ(Loads(), 7u);
    EXPECT_EQ(Load(6).unitId, settings.interstitialUnitId);
    EXPECT_FALSE(Ads().intLoaded());
    // Starts at 4 because load 3 was requested before the answer changed.
    for (size_t i = 4; i < Loads(); ++i)
        EXPECT_TRUE(Load(i).request.extras.empty()) << i;
    Seconds(0.6f);
    EXPECT_TRUE(Ads().intLoaded());
    EXPECT_TRUE(Ads().doubleLoaded);
    EXPECT_TRUE(Ads().ShopLoaded());
    EXPECT_EQ(Loads(), 7u);
}

// Counts the continues the game view is asked to carry out.
struct ContinueCounter : SlotTarget {
    int continues = 0;
    void Continue() { ++continues; }
};

TEST_F(AdsManagerTest, OnlyAContinueAdvertAskedForAfterALossContinuesTheRunAndOnlyOnce) {
    prefs.SetString("GDRP", "refuse");  // answered before: the manager starts the adverts
    const auto original = world->GetAssets().LoadTemplate("GameManager");
    ASSERT_TRUE(original);
    const auto manager = world->Instantiate(*original)->GetComponent<GameManager>();
    manager->gView = world->CreateObject("GameView")->AddComponent<GameView>();
    ContinueCounter counter;
    // Hooks the counter to the view's event, so a continue is counted without a real run having to
    // resume.
    manager->gView->OnContinueGameClicked.Combine(
        Listener::Of<&ContinueCounter::Continue>(counter));
    EXPECT_EQ(Loads(), 3u);
    Seconds(0.6f);

    // Shown from the scene with no loss behind it: nothing follows the close.
    manager->FailCount(2);
    manager->PlayerLose(true);
    ShowAndClose(&AdsManager::ShowInterstitial);
    EXPECT_EQ(counter.continues, 0);
    EXPECT_TRUE(manager->WaitingAtLosePanel());
    EXPECT_EQ(manager->FailCount(), 2);
    EXPECT_FALSE(Ads().intLoaded());
    ASSERT_EQ(Loads(), 4u);  // the used slot asks for its next advert at once
    EXPECT_EQ(Load(3).unitId, settings.interstitialUnitId);

    // Asked for after the loss before the slot was ready: the next shown advert still counts.
    Ads().ShowAdsToContinue();
    EXPECT_FALSE(simulator.Showing());
    Seconds(0.6f);
    ShowAndClose(&AdsManager::ShowInterstitial);
    EXPECT_EQ(counter.continues, 1);
    EXPECT_FALSE(Ads().isDead);
    EXPECT_FALSE(manager->WaitingAtLosePanel());
    manager->PlayerLose(true);
    EXPECT_EQ(manager->CostContinue(), 8);  // the prices start over after an advert

    // The lose panel's own button: usable only while the slot is loaded.
    manager->PlayerLose(true);
    // The last advert closed about 0.1 s ago, so its replacement has not landed and the button
    // must be off. After 0.6 s the panel is opened again with the slot ready.
    EXPECT_FALSE(manager->adstn->interactable);
    Seconds(0.6f);
    manager->PlayerLose(true);
    ASSERT_TRUE(manager->adstn->interactable);
    ASSERT_TRUE(ui.Click("AdsButton"));
    Seconds(0.1f);
    ASSERT_TRUE(ui.Click(nf::AdSimulator::kCloseName));
    Seconds(0.1f);
    EXPECT_EQ(counter.continues, 2);
    EXPECT_FALSE(manager->restartGamePanel->ActiveSelf());
}

TEST_F(AdsManagerTest, ClosedRewardAdvertsClearTheirFlagsAndReloadTheirSlot) {
    prefs.SetString("GDRP", "exist");
    Ads().InitAds();
    Seconds(0.6f);
    ASSERT_TRUE(Ads().doubleLoaded);
    ASSERT_TRUE(Ads().ShopLoaded());

    // The shop advert goes first, so its reload is load 3 and the double reward's reload is load
    // 4, after the three from InitAds.
    Ads().RewardShopAds();
    Seconds(0.1f);
    EXPECT_TRUE(Ads().isOpen);
    ASSERT_TRUE(ui.Click(nf::AdSimulator::kCloseName));
    Seconds(0.1f);
    EXPECT_FALSE(Ads().isOpen);
    EXPECT_FALSE(Ads().ShopLoaded());
    ASSERT_EQ(Loads(), 4u);
    EXPECT_EQ(Load(3).unitId, settings.shopRewardUnitId);
    Seconds(0.6f);
    EXPECT_TRUE(Ads().ShopLoaded());

    ShowAndClose(&AdsManager::RewardDoubleAds);
    EXPECT_FALSE(Ads().doubleLoaded);
    EXPECT_FALSE(Ads().isOpen);
    EXPECT_EQ(Load(4).unitId, settings.doubleRewardUnitId);
}

TEST_F(AdsManagerTest, AShowWithNothingLoadedRequestsInsteadButNeverReplacesALoadInFlight) {
    prefs.SetString("GDRP", "refuse");
    Ads().InitAds();
    // No time has passed since InitAds, so nothing can be shown. Each call finds its slot already
    // loading and must not send a second request.
    Ads().ShowInterstitial();
    Ads().RewardDoubleAds();
    Ads().RewardShopAds();
    EXPECT_EQ(Loads(), 3u);  // each slot's first load is still on its way
    EXPECT_FALSE(simulator.Showing());
    Seconds(0.6f);
    EXPECT_TRUE(Ads().intLoaded());
}

TEST_F(AdsManagerTest, AFailedLoadIsRetriedAfterADelayThatDoublesUpToAMinuteAndResetsOnSuccess) {
    prefs.SetString("GDRP", "refuse");
    simulator.Settings().failureRate = 1;
    Ads().InitAds();
    // Real seconds between the continue slot's loads: its 0.5 s answer plus the pause after it.
    std::vector<double> starts;
    // Steps the world by 0.1 s and notes the time whenever a new continue request has appeared.
    // The other two slots fail and retry alongside, so loads are filtered by unit.
    const auto track = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 10 + 0.5f); ++frame) {
            const size_t before = Loads();
            Seconds(0.1f);
            for (size_t i = before; i < Loads(); ++i) {
                if (Load(i).unitId == settings.interstitialUnitId) {
                    starts.push_back(world->GetTime().RealTime());
                }
            }
        }
    };
    // The first request went out in InitAds, before tracking began, so its time is added by hand.
    starts.push_back(world->GetTime().RealTime());
    track(0.55f);
    EXPECT_FALSE(Ads().intLoaded());
    EXPECT_TRUE(world.log->Contains(
        nf::LogLevel::Info, "the continue advertisement did not load (no fill); next try in 1 s"));
    // Long enough for nine requests: the eight pauses add up to 183 s and the eight failed loads
    // to 4 s, 187 s in total. The ninth pause would end only after about 247 s.
    track(200);
    ASSERT_GE(starts.size(), 9u);
    // Doubling from 32 would give 64, so the limit of 60 takes over and then repeats.
    const double pauses[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (size_t i = 0; i < std::size(pauses); ++i) {
        // Request times are seen only at 0.1 s steps, so a gap can be off by a step at either end;
        // the tolerance allows for two.
        EXPECT_NEAR(starts[i + 1] - starts[i], 0.5 + pauses[i], 0.21) << "after failure " << i + 1;
    }

    // A load that succeeds starts the pauses over.
    simulator.Settings().failureRate = 0;
    // Outlasts the longest possible wait, a 60 s pause and the 0.5 s load after it.
    track(61);
    ASSERT_TRUE(Ads().intLoaded());
    simulator.Settings().failureRate = 1;
    ShowAndClose(&AdsManager::ShowInterstitial);
    starts.clear();
    starts.push_back(world->GetTime().RealTime());
    // The reload after the close fails at 0.5 s and is retried at 1.5 s; the following retry would
    // come at 4 s. Two seconds therefore hold exactly two requests, where a pause still at 60 s
    // would leave one.
    track(2);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[1] - starts[0], 0.5 + 1, 0.21);
}

TEST_F(AdsManagerTest, ComingBackFromTheBackgroundRetriesAFailedSlotAtOnce) {
    prefs.SetString("GDRP", "refuse");
    simulator.Settings().failureRate = 1;
    Ads().InitAds();
    // Each slot asks at 0, 1.5, 4, 8.5 and 17 s. The last failure comes at 17.5 s, so the next
    // retry is not due until 33.5 s and none can fall into the short wait below by itself.
    Seconds(20);  // the pauses have grown to 16 s by now
    const size_t before = Loads();
    SDL_Event event{};
    event.type = SDL_APP_DIDENTERBACKGROUND;
    // Hands the events straight to the input service, leaving first and then returning, as the
    // platform would send them.
    world->Service<nf::Input>().HandleEvent(event);
    event.type = SDL_APP_DIDENTERFOREGROUND;
    world->Service<nf::Input>().HandleEvent(event);
    Seconds(0.1f);
    // One new request for each of the three slots, with the rest of their pauses skipped.
    EXPECT_EQ(Loads(), before + 3);
}

}  // namespace
}  // namespace ninefold
