#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"
#include "engine/services/Advertising.h"

namespace nf {

class Label;
class World;

/// How the local advertising simulator behaves.
struct AdSimulatorSettings {
    float loadSeconds = 1.5f;  ///< real seconds from a load to its answer
    float failureRate = 0;     ///< share of loads that fail, 0 (none) to 1 (all)
    float showSeconds = 5;     ///< real seconds a shown advertisement stays before it can close
};

/// One load the simulator was asked for, as it arrived.
struct AdLoadRecord {
    std::string unitId;  ///< the advertisement object's unit id
    AdRequest request;   ///< what the request asked for
};

/// The advertising network the game talks to when there is no network: loads answer after a
/// short delay (failing at a set rate), and a shown advertisement covers the screen with a
/// countdown, then a close button. Every event is delivered from Tick, at the start of a frame.
/// Its settings come from the "adSimulator" entry of the asset settings.
class AdSimulator final : public AdNetwork, public std::enable_shared_from_this<AdSimulator> {
public:
    static constexpr const char* kOverlayName = "AdSimulator";             ///< the cover's root
    static constexpr const char* kCountdownName = "AdSimulatorCountdown";  ///< the seconds left
    static constexpr const char* kCloseName = "AdSimulatorClose";          ///< the close button
    static constexpr int kSortingOrder = 10000;  ///< above every canvas of the game

    explicit AdSimulator(World& world);
    ~AdSimulator() override;

    void Initialize(const std::string& applicationId) override;
    std::shared_ptr<Interstitial> CreateInterstitial(const std::string& unitId) override;
    void Tick() override;

    /// The behaviour in use; changes apply to the next load or show.
    AdSimulatorSettings& Settings() { return settings_; }
    /// True once Initialize ran.
    bool Initialized() const { return initialized_; }
    /// The application id it was initialised with.
    const std::string& ApplicationId() const { return applicationId_; }
    /// Every load asked for so far, oldest first.
    const std::vector<AdLoadRecord>& Loads() const { return loads_; }
    /// True while an advertisement covers the screen.
    bool Showing() const { return static_cast<bool>(overlay_); }

private:
    class Advert;
    enum class EventKind { Loaded, Failed, Opening, Closed };
    struct Pending {
        std::weak_ptr<Advert> advert;
        double due;
        EventKind kind;
        std::string reason;
    };

    void Load(Advert& advert, const AdRequest& request);
    void Show(Advert& advert);
    void Close();
    void BuildOverlay(const std::string& unitId);
    void Queue(Advert& advert, double due, EventKind kind, std::string reason = {});
    double Now() const;

    World& world_;
    AdSimulatorSettings settings_;
    ClockRandom random_;
    bool initialized_ = false;
    std::string applicationId_;
    std::vector<AdLoadRecord> loads_;
    std::vector<Pending> pending_;
    Ref<SceneObject> overlay_;
    Ref<SceneObject> closeButton_;
    Ref<Label> countdown_;
    std::weak_ptr<Advert> shown_;
    double closableAt_ = 0;
};

}  // namespace nf
