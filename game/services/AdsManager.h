#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/services/Advertising.h"
#include "game/common/Singleton.h"
#include "game/services/ServiceSettings.h"

namespace ninefold {

/// Keeps one loaded advertisement ready in each of three slots — continuing a run after a loss,
/// doubling a farm-tunnel reward, the shop's reward — shows them on request and pays the reward
/// when a shown one is closed. Requests ask for non-personalised advertisements unless the
/// player consented ("GDRP" = "exist").
///
/// A slot whose load failed is asked again after a pause that starts at one second and doubles
/// with every failure up to a minute; a successful load and the game's return from the
/// background start it over. Offline, asking again at once would spin the phone's radio and
/// battery for nothing.
class AdsManager : public Singleton<AdsManager> {
    NF_OBJECT(AdsManager, Singleton<AdsManager>)

public:
    static void Reflect(nf::TypeBuilder<AdsManager>& type) {
        type.Field("isTesting", &AdsManager::isTesting);
    }

    /// The first pause before a failed slot is asked again, in real seconds.
    static constexpr double kFirstRetrySeconds = 1;
    /// The longest pause between tries.
    static constexpr double kLongestRetrySeconds = 60;

    bool isTesting = false;                          ///< test adverts, the test device
    std::shared_ptr<nf::Interstitial> interstitial;  ///< continue after a loss
    std::shared_ptr<nf::Interstitial> doubleReward;  ///< double a farm-tunnel reward
    std::shared_ptr<nf::Interstitial> shopReward;    ///< the shop's reward
    bool isCP = false;          ///< the player consented to personalised advertisements
    bool isOpen = false;        ///< a reward advertisement has opened and not yet closed
    bool doubleLoaded = false;  ///< the double slot holds a loaded advertisement
    bool isDead = false;        ///< the continue advertisement was asked for after a loss
    /// The shop advertisement closed after it was shown: the shop pays its reward.
    nf::UiEvent<> ShopRewardEarned;

    /// The continue slot holds a loaded advertisement.
    bool intLoaded() const { return intLoaded_; }
    void intLoaded(bool value) { intLoaded_ = value; }
    /// The shop slot holds a loaded advertisement.
    bool ShopLoaded() const { return shopLoaded_; }
    void ShopLoaded(bool value) { shopLoaded_ = value; }

    /// Initialises the network with the application id, reads the consent and requests the
    /// continue, double and shop slots, in this order. Called again after the player changed
    /// the answer: every slot is asked again under the new answer, a slot still loading as soon
    /// as its load lands.
    void InitAds();
    /// After a loss: shows the continue advertisement (its close continues the run), or
    /// requests one when none is loaded.
    void ShowAdsToContinue();
    /// Shows the continue advertisement with no reward after it, or requests one.
    void ShowInterstitial();
    /// Shows the double advertisement, or requests one.
    void RewardDoubleAds();
    /// Shows the shop advertisement, or requests one.
    void RewardShopAds();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    enum Slot { Continue = 0, Double = 1, Shop = 2 };
    struct SlotState {
        bool loading = false;  // a load is in flight: its object is not replaced
        bool stale = false;    // the load in flight asked under a consent answer since changed
        double retryAt = -1;   // real time of the next try after a failure, or -1
        double retryDelay = kFirstRetrySeconds;
        int loadedId = 0, failedId = 0, openingId = 0, closedId = 0;
    };

    std::shared_ptr<nf::Interstitial>& Advert(Slot slot);
    const std::string& UnitId(Slot slot) const;
    void SetLoaded(Slot slot, bool loaded);
    void RequestSlot(Slot slot);
    void Release(Slot slot);
    void Loaded(Slot slot);
    void Failed(Slot slot, const std::string& reason);
    void Opening(Slot slot);
    void Closed(Slot slot);
    double Now() const;

    bool intLoaded_ = false;
    bool shopLoaded_ = false;
    bool initialised_ = false;  // InitAds ran: a later call may bring a changed consent answer
    AdsSettings settings_;
    std::array<SlotState, 3> slots_;
    int returnsFromBackground_ = 0;
};

}  // namespace ninefold
