/*
 * Chooses the language first, then creates the certificate and fills it from the reward entry of
 * the given circle, returning false at the first piece that cannot be had.
 */
#include "app/Certificate.h"

#include "engine/core/World.h"
#include "game/presentation/LocalizationManager.h"
#include "game/safearea/RewardsForOpeningSafeAreaSO.h"
#include "game/safearea/TunnelComplete.h"

namespace ninefold::app {

bool LoadCertificate(nf::World& world, CirclesOfHell circle, const std::string& language) {
    auto localization =
        world.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    // Empty keeps the current language, and naming the current one changes nothing: with "ru"
    // current, "ru" skips the call and "en" makes it.
    if (!language.empty() && language != localization->currentLang) {
        localization->ChangeLanguage(language);
    }
    nf::Assets& assets = world.GetAssets();
    const auto original = assets.LoadTemplate("Certificate");
    const auto rewards =
        assets.Load<RewardsForOpeningSafeAreaSO>(RewardsForOpeningSafeAreaSO::kAssetName);
    if (!original || !rewards) return false;
    const auto certificate = world.Instantiate(*original);
    if (!certificate) return false;
    const auto view = certificate->GetComponent<TunnelComplete>();
    if (!view) return false;
    certificate->SetActive(true);
    // A null entry fails the load, so Enable has amounts to show when it runs.
    const Reward* reward = rewards->TryGetReward(circle);
    if (!reward) return false;
    view->Enable(reward->EchoOfSoulQuantity(), reward->EchoesOfDemonSoulsQuantity(),
                 reward->MaterialCount(), circle);
    return true;
}

}  // namespace ninefold::app
