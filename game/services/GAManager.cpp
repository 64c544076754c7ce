/*
 * Turns game milestones into analytics event ids and keeps the numbers that some of them carry in
 * the preferences. AddCountCircles counts up on each call, while the four statue checks share
 * StatueCheck, which counts a circle once per prefix. Both store and flush the new number before
 * Send, so a restart does not hand out the same number again. The other events are sent without
 * storing anything.
 */
#include "game/services/GAManager.h"

#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "game/common/GameTypes.h"

namespace ninefold {

namespace {
constexpr const char* kCirclesCount = "GACirclesCount";
}  // namespace

void GAManager::Send(const std::string& id) {
    GetWorld().Service<nf::Analytics>().DesignEvent(id);
}

void GAManager::AddCountCircles() {
    nf::Prefs& prefs = GetWorld().GetPrefs();
    // The first call stores 1; with 4 stored, the next sends "Circles:CirclePassed_5".
    const int count =
        prefs.HasKey(kCirclesCount) ? SaturatingAdd(prefs.GetInt(kCirclesCount), 1) : 1;
    prefs.SetInt(kCirclesCount, count);
    prefs.Flush();
    Send("Circles:CirclePassed_" + std::to_string(count));
}

void GAManager::OpenShopOnCircle(const std::string& Circle) {
    Send("Shop:ShopOpened_" + Circle);
}

// Uses two kinds of key: the prefix alone holds how many circles were counted, and prefix_circle
// marks one circle as done. A first MagnetCheck("3") stores "GAMagnet_3" = 0 and "GAMagnet" = 1,
// then sends "GAMagnet:Circle_1"; the number is the order of arrival, not the circle. A repeat
// finds the mark and sends nothing.
void GAManager::StatueCheck(const std::string& prefix, const std::string& circle) {
    nf::Prefs& prefs = GetWorld().GetPrefs();
    const int a = prefs.GetInt(prefix, 0);
    const std::string mark = prefix + "_" + circle;
    if (prefs.HasKey(mark)) return;
    prefs.SetInt(mark, a);
    prefs.SetInt(prefix, SaturatingAdd(a, 1));
    prefs.Flush();
    Send(prefix + ":Circle_" + std::to_string(SaturatingAdd(a, 1)));
}

void GAManager::MagnetCheck(const std::string& circle) {
    StatueCheck("GAMagnet", circle);
}

void GAManager::KamikazeCheck(const std::string& circle) {
    StatueCheck("GAKamikaze", circle);
}

void GAManager::ManaCheck(const std::string& circle) {
    StatueCheck("GAMana", circle);
}

void GAManager::BoyCheck(const std::string& circle) {
    StatueCheck("GABoy", circle);
}

void GAManager::QuestStart() {
    Send("Questionary:Start");
}

void GAManager::QuestEnd() {
    Send("Questionary:End");
}

void GAManager::ReQuest() {
    Send("Questionary:Restart");
}

void GAManager::OpenSkin() {
    Send("Skin:Start");
}

void GAManager::TestCheck() {
    const nf::Json& settings = GetWorld().GetAssets().Settings();
    const auto flag = settings.find("developerTools");
    if (flag == settings.end() || !flag->is_boolean() || !flag->get<bool>()) {
        GetWorld().GetLog().Warning(
            "GAManager.TestCheck is a developer tool; it runs only with \"developerTools\" set");
        return;
    }
    // These calls write the ordinary keys: one run raises the circle count by 9 and marks circles
    // "0" to "8" for each statue, so a second run sends no statue events.
    for (int i = 0; i <= 8; ++i) {
        const std::string circle = std::to_string(i);
        AddCountCircles();
        OpenShopOnCircle(circle);
        MagnetCheck(circle);
        KamikazeCheck(circle);
        ManaCheck(circle);
        BoyCheck(circle);
    }
    QuestEnd();
    QuestStart();
    ReQuest();
    OpenSkin();
}

}  // namespace ninefold
