// The translation file (assets/text/Trans.txt) as the localisation manager reads it, in both
// languages, with a look-up afterwards.
#include "fuzz/FuzzWorld.h"
#include "game/presentation/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using ninefold::LocalizationManager;
    static const ninefold::fuzz::FuzzAssets assets("text");
    assets.Write(LocalizationManager::TRANSLATION_FILE_PATH + ".txt", data, size);
    auto world = ninefold::fuzz::MakeWorld(assets.Root());
    // Chosen beforehand, so enabling the manager does not ask the system for its language.
    world->GetPrefs().SetString(LocalizationManager::curLangPPKey, LocalizationManager::ruLang);
    auto manager = world->CreateObject("Localization")->AddComponent<LocalizationManager>();
    manager->ChangeLanguage(LocalizationManager::enLang);
    manager->GetTranslation("Play");
    return 0;
}
