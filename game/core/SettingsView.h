#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace ninefold {

class LocalizationManager;

/// The settings screen: music and effects volume sliders, the switch between English and
/// Russian, and the way back to the advertising consent dialog.
class SettingsView : public nf::Behaviour {
    NF_OBJECT(SettingsView, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<SettingsView>& type) {
        type.Field("switches", &SettingsView::switches)
            .Field("switchLangBtn", &SettingsView::switchLangBtn)
            .Field("cdpcButton", &SettingsView::cdpcButton)
            .Field("musicVolume", &SettingsView::musicVolume)
            .Field("effectsVolume", &SettingsView::effectsVolume)
            .Field("closeButton", &SettingsView::closeButton)
            .Field("curSwitch", &SettingsView::curSwitch);
    }

    /// Russian.
    static inline const std::string ruLang = "ru";
    /// English.
    static inline const std::string enLang = "en";

    /// The language switch's pictures: [0] while the language is Russian, [1] otherwise.
    std::vector<nf::Ref<nf::Sprite>> switches;
    /// The language switch.
    nf::Ref<nf::Button> switchLangBtn;
    /// Opens the consent dialog again, so the answer can be changed.
    nf::Ref<nf::Button> cdpcButton;
    /// The music volume.
    nf::Ref<nf::Slider> musicVolume;
    /// The effects volume.
    nf::Ref<nf::Slider> effectsVolume;
    /// Hides the screen.
    nf::Ref<nf::Button> closeButton;
    /// The picture shown: 0 for Russian, 1 otherwise.
    int curSwitch = 1;

    /// Flips the language between Russian and English.
    void Toggle();
    /// Hides the screen; enabling it again shows the stored settings.
    void Close();
    /// Shows the consent dialog over this screen; its answer is stored and the advertisements
    /// are asked for again under it.
    void OpenConsent();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void LanguageChanged();
    void ShowSwitch();

    nf::Ref<LocalizationManager> localization_;  // listened to since the first activation
};

}  // namespace ninefold
