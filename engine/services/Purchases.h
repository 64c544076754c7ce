#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/ui/UiEvent.h"

namespace nf {

class StoreSimulator;

/// Something the store sells for real money.
struct Product {
    std::string id;     ///< the store's id of the product
    std::string title;  ///< its name as the player sees it
    std::string price;  ///< its price as the player sees it, currency included
};

/// How a purchase ended.
enum class PurchaseOutcome {
    Confirmed,  ///< the player paid: the product is theirs
    Cancelled,  ///< the player changed their mind: nothing was paid
    Failed,     ///< the store could not sell it: nothing was paid
};

/// The end of one purchase, as handed to the listeners.
struct PurchaseResult {
    std::uint64_t order = 0;  ///< the number Purchase gave the purchase
    std::string productId;    ///< what was bought
    PurchaseOutcome outcome = PurchaseOutcome::Failed;
    std::string reason;  ///< why it failed; empty otherwise
};

/// A client of a store. It reports outcomes only from Tick, never from inside Purchase, and
/// may report an order's outcome more than once (a store repeats what it is not sure arrived):
/// the purchases service passes on only the first.
class StoreClient {
public:
    virtual ~StoreClient() = default;
    /// Starts selling `product` as purchase number `order`.
    virtual void Purchase(std::uint64_t order, const Product& product) = 0;
    /// The two-letter language the store's own dialogs should speak.
    virtual void SetLanguage(const std::string& language) { (void)language; }
    /// Called at the start of every frame on the main thread: the outcomes that arrived since.
    virtual std::vector<PurchaseResult> Tick() = 0;
};

/// The world's purchases service: asks the store for products and hands each purchase's end on
/// exactly once, at the start of a frame. Its store is the local simulator unless another
/// client is plugged in.
class Purchases final : public WorldService {
public:
    explicit Purchases(World& world);
    ~Purchases() override;

    /// Asks the store to sell `product`; returns the purchase's number, which its result carries.
    std::uint64_t Purchase(const Product& product);
    /// True while purchase `order` waits for its end.
    bool Open(std::uint64_t order) const { return open_.contains(order); }
    /// The language the store's dialogs speak.
    void SetLanguage(const std::string& language) { client_->SetLanguage(language); }
    /// Replaces the store client (the simulator goes away with the old one). Purchases still
    /// open stay open: a result for them from the new client is passed on.
    void UseClient(std::shared_ptr<StoreClient> client);
    /// The local simulator, or null when another store is plugged in.
    StoreSimulator* Simulator() const { return simulator_; }

    /// A purchase ended; each purchase's end comes once, a repeat or a stranger is dropped.
    UiEvent<const PurchaseResult&> Finished;

    void BeginFrame() override;

private:
    std::shared_ptr<StoreClient> client_;
    StoreSimulator* simulator_ = nullptr;  // the client itself, while it is the simulator
    std::set<std::uint64_t> open_;
    std::uint64_t nextOrder_ = 1;
};

}  // namespace nf
