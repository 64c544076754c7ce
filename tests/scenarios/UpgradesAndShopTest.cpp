#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/HookAccess.h"
#include "engine/services/Purchases.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/player/PlayerDataSO.h"
#include "game/player/ShellsSkinsScript.h"
#include "game/progression/AdsReward.h"
#include "game/progression/MagnetUpgrade.h"
#include "game/progression/PlayerUpgrade.h"
#include "game/progression/ShopManager.h"
#include "game/progression/StatueSO.h"
#include "scenarios/RealGame.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using scenario::kFrame;

constexpr std::uint64_t kTicksPerSecond = 10'000'000;  // the shop's clock counts 100 ns ticks

// The loop the hub exists for, on the real game: a farm run earns, the statues turn what it
// earned into a stronger character for the next run, and the shop trades the currencies.
class UpgradesAndShop : public scenario::RealGame {
protected:
    // Walks the character to `x` in the hub as a player holding the stick would.
    void WalkTo(float x) {
        nf::Input& input = world->Service<nf::Input>();
        for (int frame = 0; frame < 600; ++frame) {
            const float at = Player()->Owner().GetTransform().Position().x;
            if (std::abs(at - x) < 0.15f) break;
            input.SetAxisOverride("Horizontal", at < x ? 1.0f : -1.0f);
            world->Step(kFrame);
        }
        input.ClearAxisOverride("Horizontal");
        Play(0.3f);
        ASSERT_NEAR(Player()->Owner().GetTransform().Position().x, x, 0.4f);
    }
    // How long the magnet form lasts once the character touches a magnet shell, in seconds. It is
    // timed in the hub, where no height marker ends a flight early.
    float MagnetSeconds() {
        const auto shell = world->GetAssets().LoadTemplate("MagnetShell");
        EXPECT_TRUE(shell);
        if (!shell) return 0;
        const auto copy = world->Instantiate(*shell);
        const auto script = copy->GetComponentInChildren<ShellsSkinsScript>(true);
        EXPECT_TRUE(script);
        if (!script) return 0;
        nf::HookAccess::TriggerEnter(*script, Player()->Owner());
        int frames = 0;
        while (Player()->m_Magnet->ActiveSelf() && frames < 1200) {
            world->Step(kFrame);
            ++frames;
        }
        Play(8);  // back down on the hub's floor
        return static_cast<float>(frames) * kFrame;
    }
    // Loses the run and gives up, which takes the character back to the hub with what it holds.
    void GiveUp() {
        Die();
        ASSERT_TRUE(LosePanelOpen());
        Tap("GiveUpButton");
        Play(1.5f);
        ASSERT_TRUE(Manager().IsInSafeArea());
    }
    PlayerDataSO& Data() { return *PlayerDataSO::Shared(*world); }
    int Souls() { return Storage().EchoOfSoulQuantity(); }
    int Demons() { return Storage().EchoesOfDemonSoulsQuantity(); }
    int Materials() { return Manager().CurrentSafeAreaData()->CraftMaterialQuantity(); }
    ShopManager& Shop() { return ShopManager::Instance(); }
};

TEST_F(UpgradesAndShop, AFarmRunsEarningsBuyLevelsThatTheNextRunCarries) {
    Launch();
    Tap("StartButton");
    ASSERT_TRUE(Manager().IsInSafeArea());
    EXPECT_EQ(Data().GetMaxMp(), 55);

    EXPECT_NEAR(MagnetSeconds(), 5.0f, 0.05f) << "the magnet's first level";

    EnterTunnel(-1, "FarmPanel");
    Climb(30, [] { return false; });
    const int before = Souls();
    GiveUp();
    const int earned = Souls() - 250;
    EXPECT_GT(earned, 0) << "the run's souls are kept";
    EXPECT_GE(Souls(), before);

    // The mana statue: walked to, opened, one level bought with the run's souls.
    const float manaAt = Manager().playerUpgradeStatue->Owner().GetTransform().Position().x;
    WalkTo(manaAt);
    Tap("UpgradeManaButton");
    ASSERT_TRUE(world->Service<nf::UiSystem>().FindElement("UpgradeManaPanel"));
    const int soulsBefore = Souls();
    Tap("UpgradeManaUpgradeButton");
    EXPECT_EQ(Souls(), soulsBefore - 100);
    EXPECT_EQ(Data().GetMaxMp(), 70) << "the player's maximum follows at once";
    Tap("UpgradeManaClose");

    // The magnet statue: its level costs souls and the circle's materials.
    const float magnetAt = Manager().magnetUpgradeStatue->Owner().GetTransform().Position().x;
    WalkTo(magnetAt);
    Tap("UpgradeMagnetButton");
    const int materialsBefore = Materials();
    Tap("UpgradeMagnetUpgradeButton");
    EXPECT_EQ(Materials(), materialsBefore - 15);
    EXPECT_EQ(Manager().magnetUpgradeStatue->UpgradeStatueData()->CurentLvl(), 2);
    Tap("UpgradeMagnetClose");

    EXPECT_NEAR(MagnetSeconds(), 6.5f, 0.05f) << "the next shell touched carries the new level";

    // The next run starts with the higher maximum, filled while the character rested in the hub.
    EnterTunnel(-1, "FarmPanel");
    Play(0.1f);
    EXPECT_FALSE(Manager().IsInSafeArea());
    EXPECT_EQ(Data().GetMaxMp(), 70);
    EXPECT_EQ(Data().GetCurrentMp(), 70);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(UpgradesAndShop, AStatuesDemonLevelTakesNothingFromAPlayerWithoutDemonSouls) {
    Launch();
    Tap("StartButton");
    Storage().AddEchoOfSoul(10'000);
    Manager().CurrentSafeAreaData()->AddCraftMaterial(1'000);
    WalkTo(Manager().magnetUpgradeStatue->Owner().GetTransform().Position().x);
    Tap("UpgradeMagnetButton");
    for (int level = 1; level < 5; ++level)
        Tap("UpgradeMagnetUpgradeButton");
    const StatueSO& statue = *Manager().magnetUpgradeStatue->UpgradeStatueData();
    ASSERT_EQ(statue.CurentLvl(), 5);
    ASSERT_EQ(statue.UpgradeDonatePrice(), 2) << "the fifth level asks for demon souls";
    ASSERT_EQ(Demons(), 0);
    const int souls = Souls();
    const int materials = Materials();
    Tap("UpgradeMagnetUpgradeButton");
    EXPECT_TRUE(world->Service<nf::UiSystem>().FindElement("UpgradeMagnetNotice"));
    EXPECT_EQ(statue.CurentLvl(), 5);
    EXPECT_EQ(Souls(), souls);
    EXPECT_EQ(Materials(), materials);
    EXPECT_EQ(Demons(), 0);
}

TEST_F(UpgradesAndShop, TheShopSellsPacksPaysAdvertsAndCountsTheHour) {
    world->Service<nf::Advertising>().Simulator()->Settings() = {0.5f, 0.0f, 0.0f};
    Launch(true, false);
    Tap("GDPCNoButton");  // advertisements load once the question is answered
    Tap("StartButton");
    const auto stall = world->Find("ShopStall");
    ASSERT_TRUE(stall);
    WalkTo(stall->GetTransform().Position().x);
    Tap("ShopButton");
    std::uint64_t now = 700'000'000ULL * kTicksPerSecond;
    Shop().UseClock([&] { return now; });
    Play(1);  // the shop's advertisement loads

    // A demon pack goes through the store: cancelled, nothing; confirmed, granted once.
    Tap("ShopTabDemons");
    Tap("ShopDemonsPack1Buy");
    Play(1.2f);
    Tap("StoreSimulatorCancel");
    Play(1.2f);
    EXPECT_EQ(Demons(), 0) << "a cancelled purchase grants nothing";
    Tap("ShopDemonsPack1Buy");
    Play(1.2f);
    Tap("StoreSimulatorConfirm");
    Play(2);
    EXPECT_EQ(Demons(), 10) << "the first pack, once";

    // Demon souls buy souls.
    Tap("ShopTabSouls");
    const int souls = Souls();
    Tap("ShopSoulsPack1Buy");
    EXPECT_EQ(Demons(), 5);
    EXPECT_EQ(Souls(), souls + 100);

    // The small advertisement's gift is what its panel shows.
    const AdsReward& panel = *Shop().m_AdsReward->GetComponent<AdsReward>();
    const int total = Souls() + Demons() + Materials();
    Tap("ShopAdsButton");
    Tap(nf::AdSimulator::kCloseName);
    Play(0.2f);
    const int shown = std::stoi(panel.rewardAmount->text);
    EXPECT_GT(shown, 0);
    EXPECT_EQ(Souls() + Demons() + Materials(), total + shown);
    Tap("ShopRewardOk");
    Play(1);  // the next advertisement loads

    // The big gift, then an hour of the shop's clock before the button comes back.
    ASSERT_TRUE(Shop().shopTimerButton->interactable) << "ready on a first visit";
    const int beforeBig = Souls() + Materials();
    Tap("ShopTimerButton");
    Tap(nf::AdSimulator::kCloseName);
    Play(0.2f);
    EXPECT_EQ(Souls() + Materials(), beforeBig + std::stoi(panel.rewardAmount->text));
    Tap("ShopRewardOk");
    Play(1);
    EXPECT_FALSE(Shop().shopTimerButton->interactable);
    now += 3599 * kTicksPerSecond;
    Play(0.1f);
    EXPECT_FALSE(Shop().shopTimerButton->interactable);
    EXPECT_EQ(Shop().timerButtonTime->text, "0h 0m 01s");
    now += 2 * kTicksPerSecond;
    Play(0.1f);
    EXPECT_TRUE(Shop().shopTimerButton->interactable) << "an hour after its use";
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(UpgradesAndShop, ANewGameWipesTheStatuesWithoutAMissingOne) {
    Launch(false);
    Storage().AddEchoOfSoul(1'000);
    world->GetPrefs().SetInt("FirstMagnetUpgradecurrentLvl", 4);
    Tap("NewGameButton");
    ASSERT_TRUE(In<QuestionnaireState>());
    const QuestionnaireView& view = *machine->UI()->QuestionnaireView();
    for (std::size_t q = 0; q + 1 < view.questions.size(); ++q) {
        Tap(view.questions[q]
                ->GetComponent<QButtonsScripts>()
                ->answers.front()
                .button->Owner()
                .Name()
                .c_str());
    }
    Tap("FallButton");
    Play(1.5f);
    ASSERT_TRUE(In<GameState>());
    EXPECT_EQ(Manager().magnetUpgradeStatue->UpgradeStatueData()->CurentLvl(), 1)
        << "the wipe put the statue back to its first level";
    EXPECT_FALSE(world.log->Contains(LogLevel::Error, "upgradeStatues"));
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace ninefold
