#pragma once

#include <string>
#include <unordered_map>

#include "engine/ui/UiEvent.h"
#include "game/common/Singleton.h"

namespace ninefold {

/// Chooses the language, holds the translation table of that language and answers look-ups by
/// key. The table is read from the text resource "Trans": a header line naming the language
/// columns, then one key per line, cells separated by ";".
class LocalizationManager : public Singleton<LocalizationManager> {
    NF_OBJECT(LocalizationManager, Singleton<LocalizationManager>)

public:
    static void Reflect(nf::TypeBuilder<LocalizationManager>& type) {
        type.Field("currentLang", &LocalizationManager::currentLang);
    }

    /// The resource name of the translation file.
    static inline const std::string TRANSLATION_FILE_PATH = "Trans";
    /// English.
    static inline const std::string enLang = "en";
    /// Russian.
    static inline const std::string ruLang = "ru";
    /// The preferences key of the chosen language.
    static inline const std::string curLangPPKey = "curInsLang";

    /// The language in use; the authored value is replaced when the manager is first enabled.
    std::string currentLang = enLang;
    /// Key to translation in `currentLang`.
    std::unordered_map<std::string, std::string> translations;
    /// Raised after every language change.
    nf::UiEvent<> OnLanguageChange;

    /// The language in use.
    const std::string& CurrentLang() const { return currentLang; }
    /// Switches to `lang`, stores the choice, reloads the table and tells the listeners.
    void ChangeLanguage(const std::string& lang);
    /// The translation of `key`, or the key itself (with a logged error) when the table lacks it.
    std::string GetTranslation(const std::string& key) const;
    /// Loads the table of the current language again.
    void LoadTranslations();

protected:
    void OnEnable() override;

private:
    void SetCurrentLang();
    void LoadLanguageFile(const std::string& lang);
};

}  // namespace ninefold
