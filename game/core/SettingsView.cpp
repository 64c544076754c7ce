/*
 * Keeps the settings controls in step with the sound and localization managers and passes the
 * player's changes back to them. Enabling the screen loads the current volumes and language into
 * the controls, while OnStart connects the controls' events. A click on the language switch and a
 * language change both update curSwitch first, and ShowSwitch then picks the sprite from it.
 */
#include "game/core/SettingsView.h"

#include "engine/core/Action.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SoundManager.h"
#include "game/services/GDPC.h"

namespace ninefold {

void SettingsView::OnEnable() {
    SoundManager& sound = SoundManager::Instance();
    if (musicVolume) musicVolume->SetValue(sound.MusicVol(), false);
    if (effectsVolume) effectsVolume->SetValue(sound.SFXVol(), false);
    LanguageChanged();
}

void SettingsView::OnStart() {
    // Kept so that OnDestroy unsubscribes from this same manager; it stays null if the screen is
    // destroyed before it ever started.
    localization_ = nf::Ref<LocalizationManager>(&LocalizationManager::Instance());
    localization_->OnLanguageChange.Add(nf::Action::Of<&SettingsView::LanguageChanged>(*this));
    if (switchLangBtn) switchLangBtn->Clicked().Add(nf::Action::Of<&SettingsView::Toggle>(*this));
    if (closeButton) closeButton->Clicked().Add(nf::Action::Of<&SettingsView::Close>(*this));
    if (cdpcButton) {
        cdpcButton->Clicked().Add(nf::Action::Of<&SettingsView::OpenConsent>(*this));
    }
    if (musicVolume) {
        musicVolume->ValueChanged().Add(
            [](float value) { SoundManager::Instance().SetMusicVolume(value); });
    }
    if (effectsVolume) {
        effectsVolume->ValueChanged().Add(
            [](float value) { SoundManager::Instance().SetSFXVolume(value); });
    }
}

void SettingsView::OnDestroy() {
    if (localization_) {
        localization_->OnLanguageChange.Remove(
            nf::Action::Of<&SettingsView::LanguageChanged>(*this));
    }
}

void SettingsView::Toggle() {
    // Swaps 0 and 1: from 1 it becomes 0 and "ru" is requested, from 0 it becomes 1 and "en" is
    // requested.
    curSwitch = 1 - curSwitch;
    ShowSwitch();
    LocalizationManager::Instance().ChangeLanguage(curSwitch == 1 ? enLang : ruLang);
}

void SettingsView::Close() {
    Owner().SetActive(false);
}

void SettingsView::OpenConsent() {
    // The dialog lives with the services, on its own canvas above every screen.
    GDPC::Instance().OpenGDPC();
}

void SettingsView::LanguageChanged() {
    // With a third language current this gives 1, so the next click asks for Russian.
    curSwitch = LocalizationManager::Instance().currentLang == ruLang ? 0 : 1;
    ShowSwitch();
}

void SettingsView::ShowSwitch() {
    if (!switchLangBtn) return;
    const auto picture = switchLangBtn->Owner().GetComponent<nf::UiImage>();
    if (!picture) return;
    // With a single sprite, index 1 fails this test: the error is logged and the old picture
    // stays.
    if (curSwitch < static_cast<int>(switches.size())) {
        picture->sprite = switches[curSwitch];
    } else {
        GetWorld().GetLog().Error("SettingsView on \"{0}\" has no switches[{1}]", Owner().Name(),
                                  curSwitch);
    }
}

}  // namespace ninefold
