/*
 * Drives the shop screen through its buttons and checks what each purchase, advert and countdown
 * does to the stored balances, the labels and the saved time. A ShopScene holds the whole setup,
 * services and game manager first and the screen after them; a test then calls Open, which
 * switches the screen on and gives it the test's clock. Time passes in two separate ways: Seconds
 * runs the world, while assigning to `now` moves the clock of the timed button. Most table tests
 * build a new ShopScene for each row, so the balances of one row do not carry into the next.
 */
#include <gtest/gtest.h>

#include "engine/services/Purchases.h"
#include "engine/services/StoreSimulator.h"
#include "game/core/GameManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SoundScene.h"
#include "game/presentation/UIlocalizedTMP.h"
#include "game/progression/ShopManager.h"
#include "game/safearea/SafeAreaData.h"
#include "game/services/AdsManager.h"
#include "tests/game/services/ServicesScene.h"

namespace ninefold {
namespace {

// One hour of the timed button, in ticks of 100 ns.
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
// 36,000,000,000 ticks, too many for 32 bits, so sums with it have to stay in 64-bit integers.
constexpr std::uint64_t kHour = 3600 * kTicksPerSecond;
// Some afternoon in the year 2026, in ticks since the year 1.
constexpr std::uint64_t kAfternoon = 639'000'000'000'000'000ull;

// The authored shop screen over the services, a game manager for the current circle's record
// and a clock the test turns by hand.
class ShopScene : public test::ServicesScene {
public:
    ShopScene() {
        test::UseStandInClips(*world);
        test::PlaceSoundManager(*world);
        AddServices();
        world->CreateObject("GameManager")->AddComponent<GameManager>();
        screen = test::Place(*world, "ShopView");
        shop = screen->GetComponent<ShopManager>();
    }
    // Opens the screen with the clock at `now`, as the stall's button does.
    void Open() {
        // The clock captures `this` and reads `now` at each call, so a test moves time by
        // assigning to `now`, with no need to set the clock again. The tenth of a second after it
        // gives the screen time to update its buttons and labels.
        screen->SetActive(true);
        shop->UseClock([this] { return now; });
        Seconds(0.1f);
    }
    // The player answered the consent question and the shop's advert has loaded.
    void AdvertReady() {
        // The answer is stored before InitAds starts the adverts, and the wait after it covers the
        // loading. The expectation stops a test from blaming the shop when the advert itself never
        // came.
        prefs.SetString("GDRP", "exist");
        AdsManager::Instance().InitAds();
        Seconds(0.6f);
        EXPECT_TRUE(AdsManager::Instance().ShopLoaded());
    }
    void Demons(int count) { Data().SetDemonSoulsCount(count); }
    GameDataStorageSO& Data() { return *shop->gameDataStorageSO; }
    SafeAreaData& Area() { return *GameManager::Instance().CurrentSafeAreaData(); }
    nf::Button& Button(const char* name) {
        return *ui.FindElement(name)->GetComponent<nf::Button>();
    }
    std::string TimerText() { return shop->timerButtonTime->text; }
    // The ready state is checked by this key and not by the label's text, since the key is the
    // same in both languages.
    std::string TimerKey() {
        return shop->timerButtonTime->Owner().GetComponent<UIlocalizedTMP>()->labelTextKey;
    }
    // For the cases that keep the simulated store; the one that puts in its own client does not
    // call this.
    nf::StoreSimulator& Store() { return *world->Service<nf::Purchases>().Simulator(); }

    std::uint64_t now = kAfternoon;
    nf::Ref<nf::SceneObject> screen;
    nf::Ref<ShopManager> shop;
};

// Each test is a scene of its own through the base class. The members of ShopScene are public
// because the tests also call them on local scenes, which protected access would not allow.
class ShopTest : public ::testing::Test, protected ShopScene {};

TEST_F(ShopTest, APackIsPaidInDemonSoulsAndAShortBalancePaysNothingAndSaysSo) {
    struct Case {
        const char* tab;
        const char* pack;
        int demons;
        int demonsAfter, soulsGained, materialsGained;
        bool noMoney;
    };
    // The authored packs: souls 5/12/25 for 100/300/750, materials 5/12/25 for 15/45/100, the
    // third adding 150 souls free.
    for (const Case c : {
             // The rows sit on the price limits. Five demon souls pay a pack of 5 exactly and
             // leave 0, while 24 against a price of 25 is one short and leaves everything as it
             // was. The second materials pack takes 12 of 20, leaving 8, and gives 45.
             Case{"ShopTabSouls", "ShopSoulsPack1Buy", 5, 0, 100, 0, false},
             Case{"ShopTabSouls", "ShopSoulsPack3Buy", 24, 24, 0, 0, true},
             Case{"ShopTabMaterials", "ShopMaterialsPack2Buy", 20, 8, 0, 45, false},
             Case{"ShopTabMaterials", "ShopMaterialsPack1Buy", 4, 4, 0, 0, true},
             Case{"ShopTabMaterials", "ShopMaterialsPack3Buy", 25, 0, 150, 100, false},
             Case{"ShopTabMaterials", "ShopMaterialsPack3Buy", 24, 24, 0, 0, true},
         }) {
        SCOPED_TRACE(std::string(c.pack) + " with " + std::to_string(c.demons));
        ShopScene scene;
        scene.Open();
        scene.Demons(c.demons);
        // Souls and materials are compared as differences, so whatever a new scene starts with
        // does not matter; the demon souls were set just above and are compared as they are.
        const int souls = scene.Data().EchoOfSoulQuantity();
        const int materials = scene.Area().CraftMaterialQuantity();
        ASSERT_TRUE(scene.ui.Click(c.tab));
        ASSERT_TRUE(scene.ui.Click(c.pack));
        scene.Seconds(0.1f);
        EXPECT_EQ(scene.Data().EchoesOfDemonSoulsQuantity(), c.demonsAfter);
        EXPECT_EQ(scene.Data().EchoOfSoulQuantity() - souls, c.soulsGained);
        EXPECT_EQ(scene.Area().CraftMaterialQuantity() - materials, c.materialsGained);
        EXPECT_EQ(scene.shop->NoMoneyPanel->ActiveSelf(), c.noMoney);
        // The balances on top follow at once.
        EXPECT_EQ(scene.shop->demonMoneyCount->text, std::to_string(c.demonsAfter));
        if (c.noMoney) {
            ASSERT_TRUE(scene.ui.Click("ShopNoMoneyOk"));
            EXPECT_FALSE(scene.shop->NoMoneyPanel->ActiveSelf());
        }
    }
}

// GenerateReward is called directly, with no advert shown, so the table of rewards is tested apart
// from the adverts that lead to it.
TEST_F(ShopTest, EachRewardDrawPaysItsRowOfTheTableEvenOnTheEdges) {
    struct Case {
        bool big;
        float draw;
        int demons, souls;  // what it pays, -1: a draw in the row's range
        int materials;
        // In the rows below 0 goes with materials, 1 with souls and 2 with demon souls.
        int icon;  // position in rewardsIcons
    };
    // The edges differ between the two tables. In the small one a limit belongs to the row below
    // it: 0.15 still pays a demon soul and 0.1501 pays souls, 0.8 pays 10 and 0.8001 pays 25. In
    // the big one 0.6 already opens the souls row, with 0.5999 the last draw for materials. Draws
    // above 1, such as 1.01 and 1.1, must still land in the last row.
    for (const Case c : {
             Case{false, 0.01f, 5, 0, 0, 2},
             Case{false, 0.02f, 5, 0, 0, 2},
             Case{false, 0.07f, 3, 0, 0, 2},
             Case{false, 0.15f, 1, 0, 0, 2},
             Case{false, 0.1501f, 0, 5, 0, 1},
             Case{false, 0.5f, 0, 5, 0, 1},
             Case{false, 0.7f, 0, 10, 0, 1},
             Case{false, 0.75f, 0, 10, 0, 1},
             Case{false, 0.8f, 0, 10, 0, 1},
             Case{false, 0.8001f, 0, 25, 0, 1},
             Case{false, 1.01f, 0, 25, 0, 1},
             Case{true, 0.1f, 0, 0, -1, 0},
             Case{true, 0.5999f, 0, 0, -1, 0},
             Case{true, 0.6f, 0, -1, 0, 1},
             Case{true, 1.1f, 0, -1, 0, 1},
         }) {
        SCOPED_TRACE((c.big ? "big " : "small ") + std::to_string(c.draw));
        ShopScene scene;
        scene.Open();
        const int demons = scene.Data().EchoesOfDemonSoulsQuantity();
        const int souls = scene.Data().EchoOfSoulQuantity();
        const int materials = scene.Area().CraftMaterialQuantity();
        // One draw is fed, the one that picks the row. The amount of a big reward is not fed,
        // which is why those rows are checked against a range.
        scene.world->GetRandom().Feed({c.draw});
        scene.shop->GenerateReward(c.big);
        const int paidDemons = scene.Data().EchoesOfDemonSoulsQuantity() - demons;
        const int paidSouls = scene.Data().EchoOfSoulQuantity() - souls;
        const int paidMaterials = scene.Area().CraftMaterialQuantity() - materials;
        EXPECT_EQ(paidDemons, c.demons);
        // An expected 0 is checked exactly too, so a reward paid in the wrong currency fails here.
        if (c.souls >= 0) {
            EXPECT_EQ(paidSouls, c.souls);
        }
        if (c.souls < 0) {
            EXPECT_TRUE(paidSouls >= 80 && paidSouls <= 100) << paidSouls;
        }
        if (c.materials >= 0) {
            EXPECT_EQ(paidMaterials, c.materials);
        }
        if (c.materials < 0) {
            EXPECT_TRUE(paidMaterials >= 20 && paidMaterials <= 50) << paidMaterials;
        }
        // The panel shows exactly what was paid, with that currency's icon.
        const AdsReward& panel = *scene.shop->AdsRewardScript();
        // A row pays in one currency, so two of the three differences are 0 and the sum is the
        // amount paid: a small draw of 0.7 gives 0 + 10 + 0, shown as "10".
        EXPECT_EQ(panel.rewardAmount->text, std::to_string(paidDemons + paidSouls + paidMaterials));
        EXPECT_EQ(panel.rewardImageIcon->sprite, scene.shop->rewardsIcons.at(c.icon));
    }
}

TEST_F(ShopTest, TheTimedButtonWaitsAnHourOnTheClockAndCountsDown) {
    AdvertReady();
    Open();
    nf::Button& timer = Button("ShopTimerButton");
    EXPECT_TRUE(timer.interactable) << "nothing stored: ready at the first start";
    EXPECT_EQ(TimerKey(), "timerButtonAdsReady");

    ASSERT_TRUE(ui.Click("ShopTimerButton"));
    EXPECT_FALSE(timer.interactable);
    // The time is saved at the click, while the advert is still open, as decimal text: the tick
    // count is far beyond what a 32-bit integer holds.
    EXPECT_EQ(prefs.GetString("lastOpenAdsButtonTimer"), std::to_string(kAfternoon));
    Seconds(0.1f);
    ASSERT_TRUE(ui.Click(nf::AdSimulator::kCloseName));
    Seconds(0.6f);  // the advert goes, the next one loads
    // The timed button also needs a loaded advert. Without this check a failed load would look
    // like a fault in the countdown below.
    ASSERT_TRUE(AdsManager::Instance().ShopLoaded());

    struct Step {
        std::uint64_t after;  // ticks since the button was used
        const char* text;     // the countdown, or empty once it is ready
    };
    // Seconds are rounded without carrying into the minutes. With 3599.4 s left, 59 minutes take
    // 3540 and the remaining 59.4 becomes 59; with 59.6 s left the minutes are 0 and the seconds
    // read 60. The button needs strictly more than an hour, so at exactly one hour it still shows
    // zeros, and 10,000 ticks later it is ready.
    for (const Step step : {
             Step{6'000'000, "0h 59m 59s"},                          // 3599.4 s left
             Step{3540 * kTicksPerSecond + 4'000'000, "0h 0m 60s"},  // 59.6 s rounds up
             Step{kHour, "0h 0m 00s"},                               // none left is not yet ready
             Step{kHour + 10'000, ""},                               // a millisecond later it is
         }) {
        SCOPED_TRACE(step.after);
        // Each step counts from the first use and not from the step before, so the steps do not
        // add up.
        now = kAfternoon + step.after;
        Seconds(0.1f);
        EXPECT_EQ(timer.interactable, *step.text == '\0');
        if (*step.text) {
            EXPECT_EQ(TimerText(), step.text);
        }
    }
    EXPECT_EQ(TimerKey(), "timerButtonAdsReady");
}

TEST_F(ShopTest, AStoredUseAfterTheClockCountsAsNoTimePassed) {
    struct Case {
        std::string stored;
        bool ready;
    };
    // Text that is no time, or a negative one, counts like nothing stored. A use one hour and a
    // millisecond ago is over, one half an hour ago is not. For a use a day ahead, a plain
    // unsigned subtraction would wrap round to a huge age and make the button ready; it has to
    // wait instead.
    for (const Case& c : {Case{"", true}, Case{"not a time", true}, Case{"-5", true},
                          Case{std::to_string(kAfternoon - kHour - 10'000), true},
                          Case{std::to_string(kAfternoon - kHour / 2), false},
                          Case{std::to_string(kAfternoon + 24 * kHour), false}}) {
        SCOPED_TRACE(c.stored);
        ShopScene scene;
        scene.AdvertReady();
        // The empty row leaves the key unset, which is the state of a first start.
        if (!c.stored.empty()) scene.prefs.SetString("lastOpenAdsButtonTimer", c.stored);
        scene.Open();
        EXPECT_EQ(scene.Button("ShopTimerButton").interactable, c.ready);
    }
    // Set back a day: the wait starts over from now, and now is what is kept.
    prefs.SetString("lastOpenAdsButtonTimer", std::to_string(kAfternoon + 24 * kHour));
    // From here the fixture's own scene is used, with the future time stored before its screen
    // opens.
    AdvertReady();
    Open();
    EXPECT_EQ(TimerText(), "1h 0m 00s");
    EXPECT_EQ(prefs.GetString("lastOpenAdsButtonTimer"), std::to_string(kAfternoon));
}

// Nothing is stored for the timed button here, so its hour does not come into play and both
// buttons depend on the advert alone.
TEST_F(ShopTest, TheAdvertButtonsAreUsableExactlyWhileAnAdvertIsReady) {
    Open();
    nf::Button& small = Button("ShopAdsButton");
    nf::Button& timer = Button("ShopTimerButton");
    struct Step {
        bool loaded;
        const char* lang;
        const char* timerText;  // empty: the ready label's key is in place
    };
    for (const Step step : {Step{false, "en", "Temporarily unavailable"}, Step{true, "en", ""},
                            Step{false, "ru", "Временно недоступно"}, Step{true, "ru", ""}}) {
        SCOPED_TRACE(std::string(step.loaded ? "loaded, " : "not loaded, ") + step.lang);
        LocalizationManager::Instance().currentLang = step.lang;
        // Sets the loaded flag by hand, so no advert has to load or close; the language is changed
        // before the same update, so one wait covers both.
        AdsManager::Instance().ShopLoaded(step.loaded);
        Seconds(0.1f);
        EXPECT_EQ(small.interactable, step.loaded);
        EXPECT_EQ(timer.interactable, step.loaded);
        if (*step.timerText) {
            EXPECT_EQ(TimerText(), step.timerText);
        }
        if (!*step.timerText) {
            EXPECT_EQ(TimerKey(), "timerButtonAdsReady");
        }
    }
}

TEST_F(ShopTest, TheShopAdvertPaysOnlyOnceItClosed) {
    Open();
    Demons(0);
    const int souls = Data().EchoOfSoulQuantity();
    // Nothing is ready: the panel opens, a new advert is asked for, nothing is paid.
    AdsManager::Instance().ShopLoaded(false);
    // Called directly because the small button cannot be used while no advert is ready.
    shop->AdsReward(false);
    EXPECT_TRUE(shop->m_AdsReward->ActiveSelf());
    EXPECT_EQ(shop->AdsRewardScript()->rewardAmount->text, "…");
    // As long as AdvertReady waits for an advert, so a reward that came late would show in the
    // balance.
    Seconds(0.6f);
    EXPECT_EQ(Data().EchoOfSoulQuantity(), souls);
    ASSERT_TRUE(ui.Click("ShopRewardOk"));

    AdvertReady();
    // Fed before the tap, so it is waiting whenever the reward is drawn; 0.5 falls in the row of
    // the small table that pays 5 souls.
    world->GetRandom().Feed({0.5f});  // five echoes of souls
    ASSERT_TRUE(ui.Click("ShopAdsButton"));
    Seconds(0.1f);
    EXPECT_EQ(Data().EchoOfSoulQuantity(), souls) << "not while the advert is on screen";
    ASSERT_TRUE(ui.Click(nf::AdSimulator::kCloseName));
    Seconds(0.1f);
    EXPECT_EQ(Data().EchoOfSoulQuantity(), souls + 5);
    EXPECT_EQ(shop->AdsRewardScript()->rewardAmount->text, "5");
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Info, "Random reward is 5 souls"));
}

// A store that answers every purchase as confirmed, twice, as a store unsure of its line may.
class StutteringStore final : public nf::StoreClient {
public:
    // Both results carry the same order number, so the second can be told from a new purchase.
    // They are held back for Tick and not answered inside the call, which is why asking pays
    // nothing yet.
    void Purchase(std::uint64_t order, const nf::Product& product) override {
        for (int i = 0; i < 2; ++i)
            due_.push_back({order, product.id, nf::PurchaseOutcome::Confirmed, {}});
    }
    // Hands over the waiting results and leaves the list empty, so the next tick does not deliver
    // them again.
    std::vector<nf::PurchaseResult> Tick() override { return std::exchange(due_, {}); }

private:
    std::vector<nf::PurchaseResult> due_;
};

TEST_F(ShopTest, ADemonPackComesOnlyWithTheStoresConfirmationAndOnlyOnce) {
    // Decline and ConfirmTwice differ by how the store is set up, not by what is tapped: a
    // declined purchase is confirmed by the player and then refused by the store.
    enum class Answer { Confirm, Cancel, Decline, ConfirmAfterClosing, ConfirmTwice };
    struct Case {
        const char* name;
        Answer answer;
        int gained;
    };
    for (const Case c : {Case{"confirm", Answer::Confirm, 10}, Case{"cancel", Answer::Cancel, 0},
                         Case{"declined", Answer::Decline, 0},
                         Case{"confirm after closing", Answer::ConfirmAfterClosing, 10},
                         Case{"confirmed twice", Answer::ConfirmTwice, 10}}) {
        SCOPED_TRACE(c.name);
        ShopScene scene;
        nf::Purchases& purchases = scene.world->Service<nf::Purchases>();
        // The client is replaced before the screen opens and before anything is bought, so the
        // order goes to the new store from the start.
        if (c.answer == Answer::ConfirmTwice)
            purchases.UseClient(std::make_shared<StutteringStore>());
        // A rate of 1 makes the simulated store refuse although its confirm button is tapped.
        if (c.answer == Answer::Decline) scene.Store().Settings().failureRate = 1;
        scene.Open();
        scene.Demons(0);
        ASSERT_TRUE(scene.ui.Click("ShopTabDemons"));
        ASSERT_TRUE(scene.ui.Click("ShopDemonsPack1Buy"));
        EXPECT_EQ(scene.Data().EchoesOfDemonSoulsQuantity(), 0) << "asking pays nothing";
        // The stuttering store asks the player nothing, so there is no dialog to check or tap in
        // that case.
        if (c.answer != Answer::ConfirmTwice) {
            ASSERT_TRUE(scene.Store().Asking());
            // The screen is switched off while the store is still asking; the pack must be paid
            // all the same, since the player has confirmed it.
            if (c.answer == Answer::ConfirmAfterClosing) scene.screen->SetActive(false);
            ASSERT_TRUE(scene.ui.Click(c.answer == Answer::Cancel ? "StoreSimulatorCancel"
                                                                  : "StoreSimulatorConfirm"));
        }
        scene.Seconds(2);  // past the store's answer
        EXPECT_EQ(scene.Data().EchoesOfDemonSoulsQuantity(), c.gained);
        // A second purchase of the same pack is a purchase of its own.
        if (c.answer == Answer::Confirm) {
            scene.screen->SetActive(true);
            scene.Seconds(0.1f);
            ASSERT_TRUE(scene.ui.Click("ShopTabDemons"));
            // The fourth pack gives 150, which with the 10 from the first purchase makes 160. A
            // guard against repeats that was too broad would leave the balance at 10.
            ASSERT_TRUE(scene.ui.Click("ShopDemonsPack4Buy"));
            ASSERT_TRUE(scene.ui.Click("StoreSimulatorConfirm"));
            scene.Seconds(2);
            EXPECT_EQ(scene.Data().EchoesOfDemonSoulsQuantity(), 160);
        }
    }
}

}  // namespace
}  // namespace ninefold
