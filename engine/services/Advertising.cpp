/*
 * Finds and collects request data, and picks the network behind the advertising service. The
 * service starts on the local simulator; UseNetwork swaps the client, ignoring null, and updates
 * the separate simulator pointer with it.
 */
#include "engine/services/Advertising.h"

#include "engine/services/AdSimulator.h"

namespace nf {

std::optional<std::string> AdRequest::Extra(const std::string& key) const {
    // When a key was added twice, the earliest entry wins.
    for (const auto& [name, value] : extras) {
        if (name == key) return value;
    }
    return std::nullopt;
}

AdRequestBuilder& AdRequestBuilder::AddTestDevice(std::string deviceId) {
    request_.testDevices.push_back(std::move(deviceId));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::AddExtra(std::string key, std::string value) {
    request_.extras.emplace_back(std::move(key), std::move(value));
    return *this;
}

Advertising::Advertising(World& world) : WorldService(world) {
    auto simulator = std::make_shared<AdSimulator>(world);
    simulator_ = simulator.get();
    network_ = std::move(simulator);
}

Advertising::~Advertising() = default;

void Advertising::UseNetwork(std::shared_ptr<AdNetwork> network) {
    if (!network) return;
    network_ = std::move(network);
    // The cast gives null for any other client, so simulator_ does not keep pointing at the
    // replaced network.
    simulator_ = dynamic_cast<AdSimulator*>(network_.get());
}

}  // namespace nf
