#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"
#include "engine/services/Purchases.h"

namespace nf {

class World;

/// How the local store simulator behaves.
struct StoreSimulatorSettings {
    float delaySeconds = 1;  ///< real seconds from a confirmation to its answer
    float failureRate = 0;   ///< share of confirmed purchases that fail, 0 (none) to 1 (all)
};

/// The store the game talks to when there is no store: a purchase opens a confirmation dialog
/// over everything with the product and its price. Confirm answers after a short delay (failing
/// at a set rate), Cancel (or the system's back) at once. Every answer is handed over from
/// Tick, at the start of a frame. Its settings come from the "storeSimulator" entry of the
/// asset settings.
class StoreSimulator final : public StoreClient,
                             public std::enable_shared_from_this<StoreSimulator> {
public:
    static constexpr const char* kDialogName = "StoreSimulator";          ///< the dialog's root
    static constexpr const char* kTitleName = "StoreSimulatorTitle";      ///< the product shown
    static constexpr const char* kPriceName = "StoreSimulatorPrice";      ///< its price
    static constexpr const char* kConfirmName = "StoreSimulatorConfirm";  ///< pays
    static constexpr const char* kCancelName = "StoreSimulatorCancel";    ///< does not
    static constexpr int kSortingOrder = 10000;  ///< above every canvas of the game

    explicit StoreSimulator(World& world);
    ~StoreSimulator() override;

    void Purchase(std::uint64_t order, const Product& product) override;
    void SetLanguage(const std::string& language) override { language_ = language; }
    std::vector<PurchaseResult> Tick() override;

    /// The behaviour in use; changes apply to the next confirmation.
    StoreSimulatorSettings& Settings() { return settings_; }
    /// True while the confirmation dialog is on screen.
    bool Asking() const { return static_cast<bool>(dialog_); }

private:
    struct Pending {
        PurchaseResult result;
        double due;
    };

    // What the dialog's buttons do; false when no dialog is on screen.
    bool Confirm();
    bool Cancel();
    void Answer(PurchaseOutcome outcome, double due, std::string reason = {});
    void BuildDialog(const Product& product);
    void CloseDialog();
    double Now() const;

    World& world_;
    StoreSimulatorSettings settings_;
    ClockRandom random_;
    std::string language_ = "en";
    std::vector<Pending> pending_;
    Ref<SceneObject> dialog_;
    Ref<SceneObject> cancelButton_;
    std::uint64_t asked_ = 0;  // the order the dialog on screen asks about
    std::string askedProduct_;
};

}  // namespace nf
