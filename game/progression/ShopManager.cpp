/*
 * Holds the shop's dealings: it shows balances, sells packs, rewards advertisements and follows
 * store orders to their end. An advertisement tap goes through AdsReward, which notes the kind of
 * reward in currentTimer and asks AdsManager for the show; the reward arrives later through
 * GetShopReward. The timed button waits on lastClicked, a clock time kept in the preferences,
 * which OnStart loads before it checks readiness. BuyDemons files the amount under the order's id,
 * and PurchaseFinished credits it from there.
 */
#include "game/progression/ShopManager.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/core/GameManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/UIlocalizedTMP.h"
#include "game/safearea/SafeAreaData.h"
#include "game/services/AdsManager.h"
#include "game/services/GAManager.h"

namespace ninefold {

namespace {

// Clock values are divided by this to get milliseconds: 36,000,000,000 ticks are 3,600,000 ms, or
// one hour.
constexpr std::uint64_t kTicksPerMs = 10000;

// Positions in `rewardsIcons`.
enum Icon { MaterialsIcon = 0, SoulsIcon = 1, DemonsIcon = 2 };

// The whole text must be one number that fits: an empty text, "12x", "-5" or an overflow gives 0.
// A zero time of last use lies so far back that the wait counts as over.
std::uint64_t ReadTicks(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty() ? value : 0;
}

}  // namespace

void ShopManager::Reflect(nf::TypeBuilder<ShopManager>& type) {
    type.Field("demonMoneyCount", &ShopManager::demonMoneyCount)
        .Field("soulMoneyCount", &ShopManager::soulMoneyCount)
        .Field("materialsCount", &ShopManager::materialsCount)
        .Field("gameDataStorageSO", &ShopManager::gameDataStorageSO)
        .Field("NoMoneyPanel", &ShopManager::NoMoneyPanel)
        .Field("m_AdsReward", &ShopManager::m_AdsReward)
        .Field("rewardsIcons", &ShopManager::rewardsIcons)
        .Field("shopTimerButton", &ShopManager::shopTimerButton)
        .Field("msWaitToOpen", &ShopManager::msWaitToOpen)
        .Field("timerButtonTime", &ShopManager::timerButtonTime)
        .Field("adsBtnsPool", &ShopManager::adsBtnsPool)
        .Field("noMoneyCloseButton", &ShopManager::noMoneyCloseButton)
        .Field("rewardCloseButton", &ShopManager::rewardCloseButton)
        .Field("closeButton", &ShopManager::closeButton);
}

::ninefold::AdsReward* ShopManager::AdsRewardScript() {
    if (!adsRewardScript && m_AdsReward) {
        // The qualified name is needed because the method AdsReward hides the class of the same
        // name here. The component is looked up once and then kept.
        adsRewardScript = m_AdsReward->GetComponent<::ninefold::AdsReward>();
    }
    return adsRewardScript.Get();
}

void ShopManager::OnCreate() {
    Singleton<ShopManager>::OnCreate();
    // A clock set before creation is kept, so the wait can run on another time source.
    if (!clock_)
        clock_ = [] { return static_cast<std::uint64_t>(nf::Device::UtcWallClockTicks()); };
    // Only the timed button starts the wait; every other advertisement button pays the small one.
    for (const nf::Ref<nf::Button>& button : adsBtnsPool) {
        if (!button) continue;
        // The timed button gets its handler only through this loop, so it has to be in adsBtnsPool
        // as well as in shopTimerButton.
        if (button == shopTimerButton) {
            button->Clicked().Add(nf::Action::Of<&ShopManager::OnTimerAdsClick>(*this));
        } else {
            button->Clicked().Add(nf::Action::Of<&ShopManager::OnAdsClick>(*this));
        }
    }
    if (noMoneyCloseButton) {
        noMoneyCloseButton->Clicked().Add(nf::Action::Of<&ShopManager::CloseNoMoney>(*this));
    }
    if (rewardCloseButton) {
        rewardCloseButton->Clicked().Add(nf::Action::Of<&ShopManager::CloseReward>(*this));
    }
    // The screen's own panel closes it; the manager only adds the button's sound.
    if (closeButton) closeButton->Clicked().Add(nf::Action::Of<&ShopManager::CloseSound>(*this));
    AdsManager::Instance().ShopRewardEarned.Add(nf::Action::Of<&ShopManager::GetShopReward>(*this));
    // Listening from creation to destruction, not while shown: a store may confirm a pack after
    // the player closed the shop, and the pack is theirs all the same.
    purchasesListener_ = GetWorld().Service<nf::Purchases>().Finished.Add(
        [this](const nf::PurchaseResult& result) { PurchaseFinished(result); });
}

void ShopManager::OnDisable() {
    // The notices belong to the visit: the next one opens on the pages, not on an old notice.
    if (NoMoneyPanel) NoMoneyPanel->SetActive(false);
    if (m_AdsReward) m_AdsReward->SetActive(false);
}

void ShopManager::OnDestroy() {
    // Both lookups may find nothing during teardown, when the services can be gone already; the
    // removal is then skipped.
    if (const auto ads = AdsManager::Find()) {
        ads->ShopRewardEarned.Remove(nf::Action::Of<&ShopManager::GetShopReward>(*this));
    }
    if (auto* purchases = GetWorld().FindService<nf::Purchases>()) {
        purchases->Finished.Remove(purchasesListener_);
    }
}

void ShopManager::OnStart() {
    // The saved time must be in place before isTimerButtonReady runs below, or the wait would be
    // measured from the wrong moment.
    lastClicked = ReadTicks(GetWorld().GetPrefs().GetString(lastOpenKey, ""));
    if (Data()) {
        GAManager::Instance().OpenShopOnCircle(
            std::to_string(Data()->CurrentPalyableCircleOfHellId()));
    }
    const bool ready = isTimerButtonReady();
    FollowShopLoaded(AdsManager::Instance().ShopLoaded());
    if (shopTimerButton)
        shopTimerButton->interactable = ready && AdsManager::Instance().ShopLoaded();
    // This comes last because isTimerButtonReady may just have written the ready caption, which
    // must give way while no advertisement is loaded.
    if (!AdsManager::Instance().ShopLoaded()) ShowUnavailable();
}

void ShopManager::OnFrame() {
    if (Data()) {
        if (demonMoneyCount) {
            demonMoneyCount->text = std::to_string(Data()->EchoesOfDemonSoulsQuantity());
        }
        if (soulMoneyCount) soulMoneyCount->text = std::to_string(Data()->EchoOfSoulQuantity());
    }
    if (materialsCount) {
        SafeAreaData* area = CurrentSafeArea();
        materialsCount->text = std::to_string(area ? area->CraftMaterialQuantity() : 0);
    }
    const bool loaded = AdsManager::Instance().ShopLoaded();
    FollowShopLoaded(loaded);
    // The countdown is not drawn without an advertisement, but the wait still runs, since it is
    // measured on the clock and not in frames.
    if (!loaded) {
        ShowUnavailable();
        return;
    }
    ButtonTimerAdsCheck();
}

// The small-reward buttons are usable exactly while an advertisement is ready; the timed one
// also waits for its hour, so it has rules of its own.
void ShopManager::FollowShopLoaded(bool loaded) {
    for (const nf::Ref<nf::Button>& button : adsBtnsPool) {
        if (button && button != shopTimerButton) button->interactable = loaded;
    }
}

void ShopManager::ShowUnavailable() {
    if (timerButtonTime) timerButtonTime->text = UnavailableText();
    if (shopTimerButton) shopTimerButton->interactable = false;
}

std::string ShopManager::UnavailableText() {
    const auto manager = LocalizationManager::Find();
    const bool english = !manager || manager->currentLang == LocalizationManager::enLang;
    return english ? "Temporarily unavailable" : "Временно недоступно";
}

// Gives the wait minus the time since the last use. With a wait of 3,600,000 ms and 600,000 ms
// elapsed, the result is 3000 seconds; it turns negative once the wait is over.
float ShopManager::RemainingSeconds() {
    const std::uint64_t now = clock_();
    // The values are unsigned, so without this branch the subtraction below would wrap to a huge
    // elapsed time and end the wait at once.
    if (now < lastClicked) {
        // The clock was set back: no time has passed, and the wait starts again from here.
        lastClicked = now;
        // Saving the corrected time keeps a restart from reading the later one again.
        GetWorld().GetPrefs().SetString(lastOpenKey, std::to_string(lastClicked));
    }
    const std::uint64_t elapsedMs = (now - lastClicked) / kTicksPerMs;
    return (msWaitToOpen - static_cast<float>(elapsedMs)) / 1000.0f;
}

bool ShopManager::isTimerButtonReady() {
    // Exactly 0 still counts as waiting. A positive answer also changes the label, so this is more
    // than a query.
    if (RemainingSeconds() >= 0) return false;
    if (timerButtonTime) {
        if (auto label = timerButtonTime->Owner().GetComponent<UIlocalizedTMP>()) {
            label->labelTextKey = kReadyKey;
            label->UpdateLabel();
        }
    }
    return true;
}

void ShopManager::ButtonTimerAdsCheck() {
    // The button's own state serves as the flag: once usable, it needs no more checks until a use
    // or a missing advertisement turns it off. When advertisements return, this path sets the
    // button and its caption again.
    if (!shopTimerButton || shopTimerButton->interactable) return;
    if (isTimerButtonReady()) {
        shopTimerButton->interactable = true;
        return;
    }
    if (timerButtonTime) timerButtonTime->text = CountdownText(RemainingSeconds());
}

std::string ShopManager::CountdownText(float remainingSeconds) {
    // Casting drops the fraction, so hours and minutes round down. For 3725.4 seconds that is 1
    // hour with 125.4 left, then 2 minutes with 5.4 left, shown as "1h 2m 05s".
    const int hours = static_cast<int>(remainingSeconds) / 3600;
    const float rest = remainingSeconds - 3600.0f * static_cast<float>(hours);
    const int minutes = static_cast<int>(rest) / 60;
    const float seconds = std::fmod(rest, 60.0f);
    return fmt::format("{0}h ", hours) + fmt::format("{0}m ", minutes) +
           fmt::format("{:02}", std::lround(seconds)) + "s";
}

void ShopManager::AdsReward(bool timerReward) {
    if (m_AdsReward) m_AdsReward->SetActive(true);
    if (auto* panel = AdsRewardScript()) {
        // Nothing is won until the advertisement closes; an old amount must not pose as new.
        if (panel->rewardAmount) panel->rewardAmount->text = "…";
        if (panel->rewardImageIcon) panel->rewardImageIcon->Owner().SetActive(false);
    }
    // Set before the request, because GetShopReward reads it when the reward event comes and has
    // no other way to know which button was tapped.
    currentTimer = timerReward;
    AdsManager::Instance().RewardShopAds();
    if (timerReward) {
        // From the first use on, this wait replaces the one msWaitToOpen held until then. It
        // starts at the request, not when the reward is paid.
        msWaitToOpen = kWaitAfterUseMs;
        lastClicked = clock_();
        GetWorld().GetPrefs().SetString(lastOpenKey, std::to_string(lastClicked));
        if (shopTimerButton) shopTimerButton->interactable = false;
    }
}

void ShopManager::OnAdsClick() {
    SoundManager::Instance().SetTapButton();
    AdsReward(false);
}

void ShopManager::OnTimerAdsClick() {
    SoundManager::Instance().SetTapButton();
    AdsReward(true);
}

void ShopManager::GetShopReward() {
    GenerateReward(currentTimer);
}

void ShopManager::GenerateReward(bool bigReward) {
    nf::World& world = GetWorld();
    nf::Random& random = world.GetRandom();
    nf::Log& log = world.GetLog();
    int amount = 0;
    // Souls are the default icon; only the branches that pay materials or demons change it.
    int icon = SoulsIcon;
    if (bigReward) {
        // The range is 1.0 wide and the limit lies in its middle, so materials and souls take
        // equal shares of it.
        const float x = random.Range(0.1f, 1.1f);
        log.Info("Random big ads reward {0}", x);
        if (x < 0.6f) {
            amount = random.Range(20, 51);
            icon = MaterialsIcon;
            log.Info("Materials big ads reward {0}", amount);
            if (SafeAreaData* area = CurrentSafeArea()) area->AddCraftMaterial(amount);
        } else {
            amount = random.Range(80, 101);
            log.Info("Souls big ads reward {0}", amount);
            if (Data()) Data()->AddEchoOfSoul(amount);
        }
    } else {
        // The range is again 1.0 wide, so the width of each band is its share. Up to 0.15 pays
        // demons: 5 in a band of 0.01, 3 in 0.05 and 1 in 0.08. The rest pays souls: 5 in 0.35, 10
        // in 0.30 and 25 in 0.21. A draw of 0.05 therefore pays 3 demons.
        const float y = random.Range(0.01f, 1.01f);
        log.Info("Random ads reward {0}", y);
        if (y <= 0.15f) {
            amount = y <= 0.02f ? 5 : y <= 0.07f ? 3 : 1;
            icon = DemonsIcon;
            log.Info("Random reward is {0} demons", amount);
            if (Data()) Data()->AddEchoesOfDemonSouls(amount);
        } else {
            // Above 0.7 and up to 0.8 pays as the row below it: 10 echoes of souls.
            amount = y <= 0.5f ? 5 : y <= 0.8f ? 10 : 25;
            log.Info("Random reward is {0} souls", amount);
            if (Data()) Data()->AddEchoOfSoul(amount);
        }
    }
    if (auto* panel = AdsRewardScript()) {
        if (panel->rewardAmount) panel->rewardAmount->text = fmt::format("{0}", amount);
        if (panel->rewardImageIcon) {
            const auto index = static_cast<std::size_t>(icon);
            // If the icon list is too short, the image keeps its earlier sprite.
            if (index < rewardsIcons.size()) panel->rewardImageIcon->sprite = rewardsIcons[index];
            // Undoes the hiding done in AdsReward when the advertisement was requested.
            panel->rewardImageIcon->Owner().SetActive(true);
        }
    }
}

bool ShopManager::CanBuyPack(int price) const {
    // A balance equal to the price is enough, and a price of 0 passes with an empty one. Without
    // the data storage nothing can be bought.
    return Data() && Data()->EchoesOfDemonSoulsQuantity() >= price;
}

void ShopManager::NoMoney() {
    SoundManager::Instance().SetTapButton();
    if (NoMoneyPanel) NoMoneyPanel->SetActive(true);
}

void ShopManager::Pay(int price) {
    // The storage is used without a null check, so call this only after CanBuyPack has returned
    // true.
    Data()->RemoveEchoesOfDemonSouls(price);
}

void ShopManager::BuySouls(int price, int amount) {
    // The check comes before any change, so a refused purchase leaves both balances as they were.
    if (!CanBuyPack(price)) {
        NoMoney();
        return;
    }
    Pay(price);
    Data()->AddEchoOfSoul(amount);
    SoundManager::Instance().SetShopBuy();
}

void ShopManager::BuyMaterials(int price, int amount) {
    if (!CanBuyPack(price)) {
        NoMoney();
        return;
    }
    Pay(price);
    if (SafeAreaData* area = CurrentSafeArea()) area->AddCraftMaterial(amount);
    SoundManager::Instance().SetShopBuy();
}

void ShopManager::BuyDemons(int amount, const nf::Product& product) {
    SoundManager::Instance().Click();
    nf::Purchases& purchases = GetWorld().Service<nf::Purchases>();
    // The store's dialog language is set before the purchase is requested.
    if (const auto manager = LocalizationManager::Find())
        purchases.SetLanguage(manager->currentLang);
    // Amounts are filed by order id, so several orders can be open at once and finish in any
    // order.
    demonOrders_[purchases.Purchase(product)] = amount;
}

void ShopManager::PurchaseFinished(const nf::PurchaseResult& result) {
    const auto order = demonOrders_.find(result.order);
    if (order == demonOrders_.end()) return;  // someone else's purchase
    // The amount is copied first, as erasing the entry invalidates the iterator.
    const int amount = order->second;
    // The entry goes whatever the outcome, so a second result for the same order finds nothing and
    // cannot credit the pack twice.
    demonOrders_.erase(order);
    nf::Log& log = GetWorld().GetLog();
    switch (result.outcome) {
        case nf::PurchaseOutcome::Confirmed:
            // GetDemons takes no argument and reads the amount from this field, so it must be set
            // before that call.
            currentAmount = amount;
            SoundManager::Instance().SetShopBuy();
            GetDemons();
            log.Info("Shop: {0} bought, {1} echoes of demon souls added", result.productId, amount);
            break;
        case nf::PurchaseOutcome::Cancelled:
            SoundManager::Instance().Click();
            log.Info("Shop: the purchase of {0} was cancelled", result.productId);
            break;
        case nf::PurchaseOutcome::Failed:
            SoundManager::Instance().Click();
            log.Warning("Shop: the purchase of {0} failed: {1}", result.productId, result.reason);
            break;
    }
}

void ShopManager::GetDemons() {
    if (Data()) Data()->AddEchoesOfDemonSouls(currentAmount);
}

void ShopManager::CloseNoMoney() {
    SoundManager::Instance().Click();
    if (NoMoneyPanel) NoMoneyPanel->SetActive(false);
}

void ShopManager::CloseSound() {
    SoundManager::Instance().Click();
}

void ShopManager::CloseReward() {
    SoundManager::Instance().Click();
    if (m_AdsReward) m_AdsReward->SetActive(false);
}

SafeAreaData* ShopManager::CurrentSafeArea() const {
    const auto manager = GameManager::Find();
    // The result is null without a game manager or a current area, so callers test it before use.
    return manager ? manager->CurrentSafeAreaData() : nullptr;
}

}  // namespace ninefold
