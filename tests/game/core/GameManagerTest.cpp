/*
 * Checks the game manager's own bookkeeping: the current circle, the start resources and the price
 * of going on after a loss. Most tests use a manager with a small hand-made lose panel, so button,
 * label and view can be read directly. PlayerLose opens the panel and sets the price, then
 * PayForLife or AdsWatched closes it and raises the view's continue event, which a counter
 * records. A continue is granted only between a loss and its settlement, so each payment needs a
 * PlayerLose before it. The last test loads the authored template instead and checks its links.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "game/common/EventSystemSO.h"
#include "game/common/GameDataStorageSO.h"
#include "game/core/GameManager.h"
#include "game/core/GameView.h"
#include "game/core/RegisterGameTypes.h"
#include "game/level/LevelControllerSingleton.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::test::TestWorld;

// Counts the raises of an event it listens to.
class RaiseCounter : public nf::Behaviour {
    NF_OBJECT(RaiseCounter, nf::Behaviour)

public:
    // What each raise brought, and what the level's looks were set to by then.
    std::vector<CirclesOfHell> heard;
    std::vector<CirclesOfHell> levelHeld;
    // Reads the level controller during the raise itself; a check made afterwards could not tell
    // whether the controller or the listener came first.
    void Raised(CirclesOfHell circle) {
        heard.push_back(circle);
        levelHeld.push_back(LevelControllerSingleton::Instance().CurrentCircleOfHell());
    }
};

// A game manager on its own object with a lose panel of its own, over the real assets.
class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        RegisterGameTypes(world->Types());
        panel = world->CreateObject("LosePanel");
        // Hidden from the start, so a panel seen active later was opened by PlayerLose.
        panel->SetActive(false);
        const auto button = world->CreateObject("Pay", panel);
        pay = button->AddComponent<nf::Button>();
        const auto price = world->CreateObject("Price", panel);
        label = price->AddComponent<nf::Label>();
        view = world->CreateObject("GameView")->AddComponent<GameView>();
        view->OnContinueGameClicked.Combine(Listener::Of<&Counter::Hit>(continues));

        // The links are set on a template and the manager is then copied from it, so the copy has
        // its panel, button, label and view by the time it starts up.
        const auto holder = world->CreateTemplate("GameManager");
        auto made = holder->AddComponent<GameManager>();
        made->restartGamePanel = panel;
        made->contBtn = pay;
        made->costRestart = label;
        made->gView = view;
        manager = world->Instantiate(*made);
        storage = manager->GameDataStorageSo();
    }

    struct Counter : SlotTarget {
        int hits = 0;
        void Hit() { ++hits; }
    };

    TestWorld world;
    nf::Ref<nf::SceneObject> panel;
    nf::Ref<nf::Button> pay;
    nf::Ref<nf::Label> label;
    nf::Ref<GameView> view;
    nf::Ref<GameManager> manager;
    nf::Ref<GameDataStorageSO> storage;
    Counter continues;
};

TEST_F(GameManagerTest, StartUpTakesTheAuthoredCircleAndCountsEverySoulPickUp) {
    ASSERT_TRUE(manager && storage);
    // The template carries the same component and was made first, yet the copy is the registered
    // instance.
    EXPECT_EQ(&GameManager::Instance(), manager.Get());
    ASSERT_NE(manager->CurrentSafeAreaData(), nullptr);
    EXPECT_EQ(manager->CurrentSafeAreaData()->CirclesOfHell(), CirclesOfHell::First);
    manager->eventSystemSo->OnEchoOfSoulRaised();
    manager->eventSystemSo->OnEchoOfSoulRaised();
    // Nothing else in this test adds souls, so 2 means that the manager itself listens to the
    // event and adds one per raise.
    EXPECT_EQ(storage->EchoOfSoulQuantity(), 2);
}

// The news travels down: the level controller holds the new circle before any listener hears
// of it, and every listener hears which circle it is.
TEST_F(GameManagerTest, ChangingTheCircleTakesItsRecordAndTellsTheListeners) {
    auto listener = world->CreateObject("Listener")->AddComponent<RaiseCounter>();
    manager->eventSystemSo->SafeAreaChangedAddListner(
        nf::ActionWith<CirclesOfHell>::Of<&RaiseCounter::Raised>(*listener));
    manager->ChangeSaveAreaTo(CirclesOfHell::Fourth);
    EXPECT_EQ(manager->CurrentCircleOfHell(), CirclesOfHell::Fourth);
    // The number counts from zero, so the fourth circle is 3.
    EXPECT_EQ(manager->currentHelllvl, 3);
    ASSERT_NE(manager->CurrentSafeAreaData(), nullptr);
    EXPECT_EQ(manager->CurrentSafeAreaData()->CurrentFarmTunnelId(), 41);
    // Comparing with a list of one also proves that the change was announced once, not repeated.
    EXPECT_EQ(listener->heard, std::vector<CirclesOfHell>{CirclesOfHell::Fourth});
    EXPECT_EQ(listener->levelHeld, std::vector<CirclesOfHell>{CirclesOfHell::Fourth});
}

TEST_F(GameManagerTest, StartResourcesGoToTheOpenedCircle) {
    manager->GiveStartResources(CirclesOfHell::Third);
    EXPECT_EQ(storage->EchoOfSoulQuantity(), 250);
    EXPECT_EQ(world->GetPrefs().GetInt("ThirdCraftMaterialQuantity"), 15);
    // The first circle is the current one at start-up, so a 15 here would mean that the argument
    // was ignored.
    EXPECT_EQ(world->GetPrefs().GetInt("FirstCraftMaterialQuantity"), 0);
}

// Paid continues cost 8, 12 and 15 echoes of souls, then one echo of demon souls each; an
// advertisement in between starts the prices over.
TEST_F(GameManagerTest, ContinuePricesRiseThenTurnToDemonSoulsAndAnAdvertisementResetsThem) {
    storage->SetEchoOfSoulCount(100);
    storage->SetDemonSoulsCount(3);
    struct Step {
        bool advertisement;
        int price;
        int souls;
        int demons;
    };
    // From 100 echoes: 100 - 8 = 92, 92 - 12 = 80, 80 - 15 = 65. The next two continues take one
    // demon soul each, 3 to 2 to 1. The advertisement takes nothing although a price of 1 is
    // shown, and the price after it is 8 again, 65 - 8 = 57.
    const Step steps[] = {{false, 8, 92, 3}, {false, 12, 80, 3}, {false, 15, 65, 3},
                          {false, 1, 65, 2}, {false, 1, 65, 1},  {true, 1, 65, 1},
                          {false, 8, 57, 1}};
    int expectedContinues = 0;
    for (const Step& step : steps) {
        // Needed in every round, since the continue before it has closed the panel and settled
        // that loss.
        manager->PlayerLose(true);
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_EQ(manager->CostContinue(), step.price);
        EXPECT_EQ(label->text, std::to_string(step.price));
        EXPECT_TRUE(pay->interactable);
        if (step.advertisement) {
            manager->AdsWatched();
        } else {
            // Goes through the button rather than PayForLife, so the link made between them is
            // tested too.
            pay->Clicked().Invoke();
        }
        ++expectedContinues;
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_EQ(storage->EchoOfSoulQuantity(), step.souls);
        EXPECT_EQ(storage->EchoesOfDemonSoulsQuantity(), step.demons);
        EXPECT_EQ(continues.hits, expectedContinues);
    }
}

TEST_F(GameManagerTest, APaymentIsTakenOnceAndOnlyWhileTheBalanceCoversIt) {
    // One short of the first price of 8, and then exactly 8: the balance may be used up to zero.
    storage->SetEchoOfSoulCount(7);
    manager->PlayerLose(true);
    EXPECT_FALSE(pay->interactable);
    storage->SetEchoOfSoulCount(8);
    // A loss that wasn't paid for doesn't raise the price, so it is still 8. The button is judged
    // anew at each loss.
    manager->PlayerLose(true);
    EXPECT_TRUE(pay->interactable);
    manager->PayForLife();
    // The first payment settles the loss, so this call and the advertisement after it find nothing
    // to continue and change neither the balance nor the count.
    manager->PayForLife();
    manager->AdsWatched();
    EXPECT_EQ(storage->EchoOfSoulQuantity(), 0);
    EXPECT_EQ(manager->FailCount(), 1);
    EXPECT_EQ(continues.hits, 1);
}

TEST_F(GameManagerTest, PaymentWithoutALossDoesNothing) {
    storage->SetEchoOfSoulCount(50);
    manager->PayForLife();
    manager->AdsWatched();
    EXPECT_EQ(storage->EchoOfSoulQuantity(), 50);
    EXPECT_EQ(continues.hits, 0);
}

// The authored manager carries its lose panel, both currency icons and the records.
TEST(GameManagerTemplate, LoadsWithEveryAuthoredLink) {
    TestWorld world;
    nf::InstallEngine(*world);
    RegisterGameTypes(world->Types());
    const auto original = world->GetAssets().LoadTemplate("GameManager");
    ASSERT_TRUE(original);
    const auto copy = world->Instantiate(*original);
    const auto manager = copy->GetComponent<GameManager>();
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->Game && manager->restartGamePanel && manager->resRestart &&
                manager->costRestart && manager->contBtn && manager->adstn && manager->giveUpBtn &&
                manager->playerSafeAreaPosition);
    EXPECT_TRUE(manager->soulsSprite && manager->demonSprite);
    // A sprite link can be set and still hold only a placeholder, so a plain null check would not
    // notice a picture that failed to load.
    EXPECT_FALSE(manager->soulsSprite->IsPlaceholder() || manager->demonSprite->IsPlaceholder());
    ASSERT_TRUE(manager->safeAreaDataSO);
    // One record for each of the nine circles.
    EXPECT_EQ(manager->safeAreaDataSO->safeAreaDatas.size(), 9u);
    EXPECT_FALSE(manager->Game->ActiveSelf());
    EXPECT_FALSE(manager->restartGamePanel->ActiveSelf());
    // Run last, so that an error logged while loading or copying is caught and its text shown.
    for (const auto& line : world.log->lines)
        EXPECT_NE(line.level, nf::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace ninefold
