#pragma once

#include <string>

namespace nf {
class World;
}

namespace ninefold {

/// The identifiers the advertising network needs, from the "ads" entry of assets/settings.json.
/// None of them is a secret; a build for a real network ships its own settings file.
struct AdsSettings {
    std::string applicationId;       ///< the network's application id
    std::string interstitialUnitId;  ///< the continue-after-a-loss slot
    std::string doubleRewardUnitId;  ///< the slot that doubles a farm-tunnel reward
    std::string shopRewardUnitId;    ///< the shop's reward slot
    std::string testUnitId;          ///< the network's public test unit, for all three slots
    std::string testDeviceId;        ///< the developer's test device: 16 hexadecimal digits

    /// Reads the settings of the world's assets; every missing or malformed entry is logged and
    /// left empty.
    static AdsSettings Read(nf::World& world);
};

/// The address of the privacy statement ("privacyUrl" in assets/settings.json), or empty (logged)
/// when it is missing or not an http or https address.
std::string ReadPrivacyUrl(nf::World& world);

}  // namespace ninefold
