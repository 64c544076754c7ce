#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/services/Purchases.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/common/GameDataStorageSO.h"
#include "game/common/Singleton.h"
#include "game/progression/AdsReward.h"

namespace ninefold {

class SafeAreaData;

/// Runs the shop screen: its balances, the packs bought with echoes of demon souls, the demon
/// packs bought from the store, and the advertisement rewards, a small one whenever an
/// advertisement is ready and a big one from the timed button once per wait.
///
/// The wait is counted on the UTC wall clock, in ticks of 100 ns since 1 January of the year 1,
/// so a trip across time zones neither shortens nor stretches it; a clock set back counts as no
/// time passed. The last use of the timed button survives restarts under "lastOpenAdsButtonTimer".
class ShopManager : public Singleton<ShopManager> {
    NF_OBJECT(ShopManager, Singleton<ShopManager>)

public:
    static void Reflect(nf::TypeBuilder<ShopManager>& type);

    /// What the timed button waits after each use, in milliseconds.
    static constexpr float kWaitAfterUseMs = 3600000;
    /// The preferences key of `lastClicked`.
    static inline const std::string lastOpenKey = "lastOpenAdsButtonTimer";
    /// The translation key of the timed button's label while it is ready.
    static inline const std::string kReadyKey = "timerButtonAdsReady";
    /// What a clock reads: ticks of 100 ns since 1 January of the year 1.
    using Clock = std::function<std::uint64_t()>;

    nf::Ref<nf::Label> demonMoneyCount;            ///< the echoes of demon souls owned
    nf::Ref<nf::Label> soulMoneyCount;             ///< the echoes of souls owned
    nf::Ref<nf::Label> materialsCount;             ///< the current safe area's craft materials
    nf::Ref<GameDataStorageSO> gameDataStorageSO;  ///< the currency store
    nf::Ref<nf::SceneObject> NoMoneyPanel;         ///< shown when the balance is too low
    nf::Ref<nf::SceneObject> m_AdsReward;          ///< the reward panel, with its AdsReward
    /// Reward icons: 0 craft materials, 1 echoes of souls, 2 echoes of demon souls.
    std::vector<nf::Ref<nf::Sprite>> rewardsIcons;
    nf::Ref<nf::Button> shopTimerButton;           ///< the timed big-reward button
    float msWaitToOpen = kWaitAfterUseMs;          ///< the wait of the timed button, in ms
    nf::Ref<nf::Label> timerButtonTime;            ///< its label, with a UIlocalizedTMP
    std::vector<nf::Ref<nf::Button>> adsBtnsPool;  ///< every advertisement button, timed included
    nf::Ref<nf::Button> noMoneyCloseButton;        ///< closes the no-money panel
    nf::Ref<nf::Button> rewardCloseButton;         ///< closes the reward panel
    nf::Ref<nf::Button> closeButton;               ///< closes the shop screen

    std::uint64_t lastClicked = 0;  ///< the last use of the timed button, in UTC ticks
    int currentAmount = 0;          ///< the demon pack amount last chosen
    bool currentTimer = false;      ///< the advertisement now shown is the timed one's

    /// The reward panel's behaviour, fetched from `m_AdsReward` on first use.
    ::ninefold::AdsReward* AdsRewardScript();

    /// An advertisement button was used: shows the reward panel and the shop advertisement; the
    /// timed one (`timerReward`) also starts its wait.
    void AdsReward(bool timerReward);
    /// The shop advertisement closed after it was shown: pays its reward.
    void GetShopReward();
    /// Draws a reward, shows it on the reward panel and adds it.
    void GenerateReward(bool bigReward);
    /// Pays `price` echoes of demon souls for `amount` echoes of souls; shows the no-money panel
    /// and takes nothing when the balance is short.
    void BuySouls(int price, int amount);
    /// Pays `price` echoes of demon souls for `amount` craft materials of the current safe area.
    void BuyMaterials(int price, int amount);
    /// Asks the store for `product`, a pack of `amount` echoes of demon souls; the pack is
    /// granted once the store confirms the purchase, and only then.
    void BuyDemons(int amount, const nf::Product& product);
    /// Adds `currentAmount` echoes of demon souls.
    void GetDemons();
    /// True when the echoes of demon souls cover `price`.
    bool CanBuyPack(int price) const;
    /// Shows the no-money panel.
    void NoMoney();

    /// The text the timed button shows while no advertisement is ready, in the game's language.
    static std::string UnavailableText();
    /// The countdown for `remainingSeconds`: "0h 59m 59s" for 3599.4.
    static std::string CountdownText(float remainingSeconds);

    /// Replaces the wall clock (tests drive their own).
    void UseClock(Clock clock) { clock_ = std::move(clock); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool isTimerButtonReady();
    void ButtonTimerAdsCheck();
    void FollowShopLoaded(bool loaded);
    void ShowUnavailable();
    void Pay(int price);
    void PurchaseFinished(const nf::PurchaseResult& result);
    void OnAdsClick();
    void OnTimerAdsClick();
    void CloseNoMoney();
    void CloseSound();
    void CloseReward();
    SafeAreaData* CurrentSafeArea() const;
    GameDataStorageSO* Data() const { return gameDataStorageSO.Get(); }
    // Seconds left of the timed button's wait on the clock now.
    float RemainingSeconds();

    Clock clock_;
    nf::Ref<::ninefold::AdsReward> adsRewardScript;
    std::map<std::uint64_t, int> demonOrders_;  // store purchases under way and their amounts
    int purchasesListener_ = 0;
};

}  // namespace ninefold
