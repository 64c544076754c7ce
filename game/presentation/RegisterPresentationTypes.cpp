#include "game/presentation/RegisterPresentationTypes.h"

#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SettingsView.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/UIlocalizedTMP.h"
#include "game/presentation/UIlocalizedText.h"

namespace ninefold {

void RegisterPresentationTypes(nf::TypeRegistry& types) {
    types.Add<LocalizationManager>();
    types.Add<UIlocalizedTMP>();
    types.Add<UIlocalizedText>();
    types.Add<SoundManager>();
    types.Add<SettingsView>();
}

}  // namespace ninefold
