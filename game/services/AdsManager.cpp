/*
 * Runs three advert slots through one request cycle. RequestSlot builds an advert, attaches its
 * listeners and starts the load; the network's callbacks then arrive in Loaded, Failed, Opening or
 * Closed, which update that slot's entry in slots_. Failed, and a Loaded whose answer is stale,
 * only set retryAt, and OnFrame turns that time into the next request. Closed settles the reward
 * and asks for a replacement advert.
 */
#include "game/services/AdsManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"

namespace ninefold {

namespace {
// The names stand in the order of the Slot values, which also index slots_; the argument must be 0
// to 2.
const char* SlotName(int slot) {
    static const char* const names[] = {"continue", "double", "shop"};
    return names[slot];
}
}  // namespace

void AdsManager::OnCreate() {
    Singleton<AdsManager>::OnCreate();
    settings_ = AdsSettings::Read(GetWorld());
    // Takes the count as it stands, so that returns from before this object existed do not look
    // like a new one in the first OnFrame.
    returnsFromBackground_ = GetWorld().Service<nf::Input>().ReturnsFromBackground();
}

// The listeners capture this, so a callback arriving after destruction would reach a dead object.
void AdsManager::OnDestroy() {
    Release(Continue);
    Release(Double);
    Release(Shop);
}

double AdsManager::Now() const {
    return GetWorld().GetTime().RealTime();
}

// Hands out a reference, so Release and RequestSlot can empty or replace the slot's own pointer
// through it.
std::shared_ptr<nf::Interstitial>& AdsManager::Advert(Slot slot) {
    switch (slot) {
        case Continue:
            return interstitial;
        case Double:
            return doubleReward;
        case Shop:
            break;
    }
    return shopReward;
}

const std::string& AdsManager::UnitId(Slot slot) const {
    if (isTesting) return settings_.testUnitId;
    switch (slot) {
        case Continue:
            return settings_.interstitialUnitId;
        case Double:
            return settings_.doubleRewardUnitId;
        case Shop:
            break;
    }
    return settings_.shopRewardUnitId;
}

void AdsManager::SetLoaded(Slot slot, bool loaded) {
    switch (slot) {
        case Continue:
            intLoaded(loaded);
            break;
        case Double:
            doubleLoaded = loaded;
            break;
        case Shop:
            ShopLoaded(loaded);
            break;
    }
}

void AdsManager::InitAds() {
    nf::Prefs& prefs = GetWorld().GetPrefs();
    GetWorld().Service<nf::Advertising>().Initialize(settings_.applicationId);
    // Only the exact text "exist" counts as consent; a missing key and "refuse" give the same
    // result.
    const bool consented = prefs.HasKey("GDRP") && prefs.GetString("GDRP") == "exist";
    // The first call has no earlier answer to compare with, so it marks nothing stale.
    if (initialised_ && consented != isCP) {
        // An advert on its way was asked for under the old answer; it must not be shown.
        for (SlotState& state : slots_)
            state.stale = state.loading;
    }
    initialised_ = true;
    // Must be set before the requests below, because RequestSlot reads isCP while it builds them.
    // A slot still loading ignores its call here and gets its new request through Loaded and
    // OnFrame.
    isCP = consented;
    RequestSlot(Continue);
    RequestSlot(Double);
    RequestSlot(Shop);
}

// An empty slot returns early, so the stored ids are used only with the advert that issued them.
// The pointer is dropped last, since the listeners are removed through it.
void AdsManager::Release(Slot slot) {
    std::shared_ptr<nf::Interstitial>& advert = Advert(slot);
    if (!advert) return;
    SlotState& state = slots_[slot];
    advert->OnAdLoaded.Remove(state.loadedId);
    advert->OnAdFailedToLoad.Remove(state.failedId);
    advert->OnAdOpening.Remove(state.openingId);
    advert->OnAdClosed.Remove(state.closedId);
    advert.reset();
}

void AdsManager::RequestSlot(Slot slot) {
    SlotState& state = slots_[slot];
    if (state.loading) return;  // the answer to the load in flight is on its way
    // A request cancels the pending retry, whoever made it, so OnFrame does not ask a second time
    // for the same failure.
    state.retryAt = -1;
    Release(slot);

    std::shared_ptr<nf::Interstitial>& advert = Advert(slot);
    advert = GetWorld().Service<nf::Advertising>().CreateInterstitial(UnitId(slot));
    // The listeners go with the advert (Release), at the latest when this manager is destroyed.
    state.loadedId = advert->OnAdLoaded.Add([this, slot] { Loaded(slot); });
    state.failedId = advert->OnAdFailedToLoad.Add(
        [this, slot](const std::string& reason) { Failed(slot, reason); });
    state.openingId = advert->OnAdOpening.Add([this, slot] { Opening(slot); });
    state.closedId = advert->OnAdClosed.Add([this, slot] { Closed(slot); });

    nf::AdRequestBuilder request;
    // Test mode takes the first branch, so its requests carry no "npa" extra whatever the consent
    // answer is.
    if (isTesting) {
        request.AddTestDevice(settings_.testDeviceId);
    } else if (!isCP) {
        request.AddExtra("npa", "1");
    }
    // Set before LoadAd: if the result came back inside that call, setting it afterwards would
    // overwrite the false from Loaded or Failed, and the slot would refuse every later request.
    state.loading = true;
    advert->LoadAd(request.Build());
}

void AdsManager::Loaded(Slot slot) {
    SlotState& state = slots_[slot];
    state.loading = false;
    state.retryDelay = kFirstRetrySeconds;
    // A stale advert is not announced through SetLoaded; setting retryAt to the present makes the
    // next OnFrame replace it.
    if (state.stale) {
        // Asked again from the next frame, under the answer the player gives now.
        state.stale = false;
        state.retryAt = Now();
        return;
    }
    SetLoaded(slot, true);
}

void AdsManager::Failed(Slot slot, const std::string& reason) {
    SlotState& state = slots_[slot];
    state.loading = false;
    state.stale = false;  // the next try is built under the answer of its own time
    SetLoaded(slot, false);
    // Asked again from the frame step, never from inside the network's own callback.
    state.retryAt = Now() + state.retryDelay;
    GetWorld().GetLog().Info("Ads: the {0} advertisement did not load ({1}); next try in {2} s",
                             SlotName(slot), reason, state.retryDelay);
    // Repeated failures wait 1, 2, 4, 8, 16, 32 and then 60 seconds, as 64 is cut to the limit.
    // The doubling comes last, so that retryAt and the log line both use the pause of this
    // failure.
    state.retryDelay = std::min(state.retryDelay * 2, kLongestRetrySeconds);
}

// The continue slot stays out of isOpen because its close is judged by isDead instead.
void AdsManager::Opening(Slot slot) {
    if (slot != Continue) isOpen = true;
}

void AdsManager::Closed(Slot slot) {
    switch (slot) {
        case Continue:
            // isDead tells a continue request from a plain interstitial, and clearing it lets one
            // request continue the run only once.
            if (isDead) {
                GameManager::Instance().AdsWatched();
                isDead = false;
            }
            intLoaded(false);
            break;
        case Double:
            // The reward shown belongs to the game manager; a scene without one has none to pay.
            if (const auto manager = GetWorld().FindObjectOfType<GameManager>();
                manager && isOpen) {
                manager->SendReward();
            }
            doubleLoaded = false;
            isOpen = false;
            break;
        case Shop:
            // A close with no opening before it pays nothing.
            if (isOpen) ShopRewardEarned.Invoke();
            ShopLoaded(false);
            isOpen = false;
            break;
    }
    RequestSlot(slot);
}

void AdsManager::OnFrame() {
    // Compares counts, so several returns between two frames are handled as one.
    const int returns = GetWorld().Service<nf::Input>().ReturnsFromBackground();
    const bool returned = returns != returnsFromBackground_;
    returnsFromBackground_ = returns;
    const double now = Now();
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        SlotState& state = slots_[i];
        if (returned) {
            // Back from the background the network may well be back too: try now, from scratch.
            state.retryDelay = kFirstRetrySeconds;
            // A slot at -1 waits for no retry, so coming back does not replace its loaded or
            // loading advert.
            if (state.retryAt >= 0) state.retryAt = now;
        }
        // For example, a failure at real time 100 with a pause of 4 sets retryAt to 104, and the
        // first frame at or after 104 asks again.
        if (state.retryAt >= 0 && now >= state.retryAt) RequestSlot(static_cast<Slot>(i));
    }
}

void AdsManager::ShowAdsToContinue() {
    // Set before Show, so the close handler finds it however soon the close is reported.
    isDead = true;
    if (intLoaded()) {
        interstitial->Show();
    } else {
        RequestSlot(Continue);
    }
}

void AdsManager::ShowInterstitial() {
    if (intLoaded()) {
        interstitial->Show();
    } else {
        RequestSlot(Continue);
    }
}

// Without a loaded advert this only starts a request, and nothing is shown when it lands. Calls
// made during a load are ignored by RequestSlot; a call made during a retry pause asks at once.
void AdsManager::RewardDoubleAds() {
    if (doubleLoaded && doubleReward) {
        doubleReward->Show();
    } else {
        RequestSlot(Double);
    }
}

void AdsManager::RewardShopAds() {
    if (ShopLoaded()) {
        shopReward->Show();
    } else {
        RequestSlot(Shop);
    }
}

}  // namespace ninefold
