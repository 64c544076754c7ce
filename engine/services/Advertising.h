#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/ui/UiEvent.h"

namespace nf {

class AdSimulator;

/// What an advertisement request asks of the network.
struct AdRequest {
    std::vector<std::string> testDevices;                     ///< devices that get test adverts
    std::vector<std::pair<std::string, std::string>> extras;  ///< extra key-value entries

    /// The value of an extra entry, or nothing when the request has none of that key.
    std::optional<std::string> Extra(const std::string& key) const;
};

/// Builds an advertisement request.
class AdRequestBuilder {
public:
    /// Names a device that must get test advertisements.
    AdRequestBuilder& AddTestDevice(std::string deviceId);
    /// Adds an extra key-value entry ("npa" = "1" asks for non-personalised advertisements).
    AdRequestBuilder& AddExtra(std::string key, std::string value);
    /// The request built so far.
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

/// A full-screen advertisement for one unit id. Its events always arrive on the main thread,
/// from the world's frame, never from inside LoadAd or Show. Releasing the last reference drops
/// every event still on its way.
class Interstitial {
public:
    virtual ~Interstitial() = default;
    Interstitial(const Interstitial&) = delete;
    Interstitial& operator=(const Interstitial&) = delete;

    /// The unit id it was made for.
    const std::string& UnitId() const { return unitId_; }
    /// Loads an advertisement; `OnAdLoaded` or `OnAdFailedToLoad` follows.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// True while a loaded advertisement waits to be shown.
    virtual bool IsLoaded() const = 0;
    /// Shows the loaded advertisement over everything: `OnAdOpening` follows, and `OnAdClosed`
    /// once the player dismisses it. Without a loaded advertisement nothing is shown (logged).
    virtual void Show() = 0;

    UiEvent<> OnAdLoaded;                   ///< a load succeeded
    UiEvent<std::string> OnAdFailedToLoad;  ///< a load failed, with the network's reason
    UiEvent<> OnAdOpening;                  ///< the advertisement covers the screen
    UiEvent<> OnAdClosed;                   ///< the player dismissed it

protected:
    explicit Interstitial(std::string unitId) : unitId_(std::move(unitId)) {}

private:
    std::string unitId_;
};

/// A client of an advertising network.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    /// Sets the client up with the application id.
    virtual void Initialize(const std::string& applicationId) = 0;
    /// A new advertisement object for a unit id.
    virtual std::shared_ptr<Interstitial> CreateInterstitial(const std::string& unitId) = 0;
    /// Called at the start of every frame on the main thread: the client delivers here the
    /// events its network produced since.
    virtual void Tick() {}
};

/// The world's advertising service. Its network is the local simulator unless another client
/// is plugged in.
class Advertising final : public WorldService {
public:
    explicit Advertising(World& world);
    ~Advertising() override;

    /// Initialises the network with the application id.
    void Initialize(const std::string& applicationId) { network_->Initialize(applicationId); }
    /// A new advertisement object for a unit id.
    std::shared_ptr<Interstitial> CreateInterstitial(const std::string& unitId) {
        return network_->CreateInterstitial(unitId);
    }
    /// Replaces the network client (the simulator goes away with the old one).
    void UseNetwork(std::shared_ptr<AdNetwork> network);
    /// The local simulator, or null when another network is plugged in.
    AdSimulator* Simulator() const { return simulator_; }

    void BeginFrame() override { network_->Tick(); }

private:
    std::shared_ptr<AdNetwork> network_;
    AdSimulator* simulator_ = nullptr;  // the network itself, while it is the simulator
};

}  // namespace nf
