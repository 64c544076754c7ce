/*
 * Reads the advertising ids and the privacy address from the settings JSON, answering bad input
 * with a logged error and an empty string. AdsSettings::Read passes each id through Entry, while
 * ReadPrivacyUrl checks its single value itself. Nothing is kept between calls.
 */
#include "game/services/ServiceSettings.h"

#include <cctype>

#include "engine/core/World.h"
#include "engine/platform/Device.h"

namespace ninefold {

namespace {

// The section must be a JSON object. The tests run in order: the key exists, its value is a
// string, and only then is the text fetched.
std::string Entry(nf::World& world, const nf::Json& section, const char* key) {
    const auto it = section.find(key);
    if (it == section.end() || !it->is_string() || it->get<std::string>().empty()) {
        world.GetLog().Error("settings.json: ads.{0}: expected a text that is not empty", key);
        return {};
    }
    return it->get<std::string>();
}

bool SixteenHexDigits(const std::string& text) {
    if (text.size() != 16) return false;
    for (const char c : text) {
        // isxdigit is defined only for unsigned char values and EOF, so a negative char has to be
        // cast first.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

AdsSettings AdsSettings::Read(nf::World& world) {
    const nf::Json& settings = world.GetAssets().Settings();
    const auto section = settings.find("ads");
    // A missing section gives this one error and leaves all six ids empty, instead of one error
    // per id.
    if (section == settings.end() || !section->is_object()) {
        world.GetLog().Error("settings.json: ads: expected an object with the advertising ids");
        return {};
    }
    AdsSettings ads;
    ads.applicationId = Entry(world, *section, "applicationId");
    ads.interstitialUnitId = Entry(world, *section, "interstitialUnitId");
    ads.doubleRewardUnitId = Entry(world, *section, "doubleRewardUnitId");
    ads.shopRewardUnitId = Entry(world, *section, "shopRewardUnitId");
    ads.testUnitId = Entry(world, *section, "testUnitId");
    ads.testDeviceId = Entry(world, *section, "testDeviceId");
    // An empty id was already reported by Entry, so it is not reported twice.
    if (!ads.testDeviceId.empty() && !SixteenHexDigits(ads.testDeviceId)) {
        world.GetLog().Error("settings.json: ads.testDeviceId: expected 16 hexadecimal digits");
    }
    return ads;
}

std::string ReadPrivacyUrl(nf::World& world) {
    const nf::Json& settings = world.GetAssets().Settings();
    const auto it = settings.find("privacyUrl");
    if (it == settings.end() || !it->is_string() ||
        !nf::Device::IsOpenableUrl(it->get<std::string>())) {
        world.GetLog().Error("settings.json: privacyUrl: expected an http or https address");
        return {};
    }
    return it->get<std::string>();
}

}  // namespace ninefold
