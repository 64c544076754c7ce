/*
 * Shows the consent panel, stores the player's answer and has the adverts requested under it. The
 * buttons reach OpenLink, Yes and No only while the component is enabled, and both answers end in
 * Answer. InitGDPC looks just for the presence of the key, so a refusal also keeps the dialog from
 * opening by itself again.
 */
#include "game/services/GDPC.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/presentation/SoundManager.h"
#include "game/services/AdsManager.h"
#include "game/services/ServiceSettings.h"

namespace ninefold {

void GDPC::Reflect(nf::TypeBuilder<GDPC>& type) {
    type.Field("textGDPC", &GDPC::textGDPC)
        .Field("urlGDPC", &GDPC::urlGDPC)
        .Field("GDPCObj", &GDPC::GDPCObj)
        .Field("linkClick", &GDPC::linkClick)
        .Field("yesClick", &GDPC::yesClick)
        .Field("noClick", &GDPC::noClick);
}

void GDPC::OnCreate() {
    Singleton<GDPC>::OnCreate();
    // An address already set on the component takes precedence over the settings file.
    if (urlGDPC.empty()) urlGDPC = ReadPrivacyUrl(GetWorld());
}

void GDPC::OnEnable() {
    if (linkClick) linkClick->Clicked().Add(nf::Action::Of<&GDPC::OpenLink>(*this));
    if (yesClick) yesClick->Clicked().Add(nf::Action::Of<&GDPC::Yes>(*this));
    if (noClick) noClick->Clicked().Add(nf::Action::Of<&GDPC::No>(*this));
}

// Mirrors OnEnable; a handler left attached here would be added a second time at the next enable,
// and one click would run it twice.
void GDPC::OnDisable() {
    if (linkClick) linkClick->Clicked().Remove(nf::Action::Of<&GDPC::OpenLink>(*this));
    if (yesClick) yesClick->Clicked().Remove(nf::Action::Of<&GDPC::Yes>(*this));
    if (noClick) noClick->Clicked().Remove(nf::Action::Of<&GDPC::No>(*this));
}

void GDPC::InitGDPC() {
    if (!GetWorld().GetPrefs().HasKey("GDRP") && GDPCObj) GDPCObj->SetActive(true);
}

void GDPC::OpenGDPC() {
    SoundManager::Instance().Click();
    if (GDPCObj) {
        GDPCObj->SetActive(true);
    } else {
        GetWorld().GetLog().Error("GDPC on \"{0}\" has no dialog panel to show", Owner().Name());
    }
}

void GDPC::OpenLink() {
    SoundManager::Instance().Click();
    nf::Device::OpenUrl(GetWorld().GetLog(), urlGDPC);
}

void GDPC::Yes() {
    Answer("exist");
}

void GDPC::No() {
    Answer("refuse");
}

// The answer must be stored before InitAds, which reads "GDRP" back to choose the kind of request;
// in the other order it would work from the previous answer.
void GDPC::Answer(const char* answer) {
    SoundManager::Instance().Click();
    nf::Prefs& prefs = GetWorld().GetPrefs();
    prefs.SetString("GDRP", answer);
    prefs.Flush();
    if (GDPCObj) GDPCObj->SetActive(false);
    AdsManager::Instance().InitAds();
    prefs.Flush();
}

}  // namespace ninefold
