/*
 * Numbers each purchase, passes it to the store client and announces its end to listeners. An
 * order stays in open_ from Purchase until BeginFrame collects its first result from the client's
 * Tick. That set belongs to the service, so it survives a change of client.
 */
#include "engine/services/Purchases.h"

#include "engine/core/World.h"
#include "engine/services/StoreSimulator.h"

namespace nf {

Purchases::Purchases(World& world) : WorldService(world) {
    auto simulator = std::make_shared<StoreSimulator>(world);
    simulator_ = simulator.get();
    client_ = std::move(simulator);
}

Purchases::~Purchases() = default;

std::uint64_t Purchases::Purchase(const Product& product) {
    const std::uint64_t order = nextOrder_++;
    open_.insert(order);
    client_->Purchase(order, product);
    return order;
}

void Purchases::UseClient(std::shared_ptr<StoreClient> client) {
    if (!client) return;
    client_ = std::move(client);
    simulator_ = dynamic_cast<StoreSimulator*>(client_.get());
}

void Purchases::BeginFrame() {
    for (const PurchaseResult& result : client_->Tick()) {
        // A product is handed over once: a repeated confirmation must never pay out twice.
        if (open_.erase(result.order) == 0) {
            GetWorld().GetLog().Warning(
                "Purchases: a second or unknown result for purchase {0} ({1}) is dropped",
                result.order, result.productId);
            continue;
        }
        // The order has already left open_, so a listener that asks Open about it gets false.
        Finished.Invoke(result);
    }
}

}  // namespace nf
