/*
 * Adds this folder's behaviour classes to the registry passed in by the caller.
 */
#include "game/presentation/RegisterPresentationTypes.h"

#include "game/presentation/CameraControllerSingleton.h"
#include "game/presentation/Follow.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/Parallax.h"
#include "game/presentation/ParallaxScript.h"
#include "game/presentation/SafeAreaFirstPlanParallax.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/UIlocalizedTMP.h"
#include "game/presentation/UIlocalizedText.h"

namespace ninefold {

void RegisterPresentationTypes(nf::TypeRegistry& types) {
    // Add takes the class as a template argument, so its header has to be included above. A new
    // behaviour needs both the include and a line here to be found by name.
    types.Add<LocalizationManager>();
    types.Add<UIlocalizedTMP>();
    types.Add<UIlocalizedText>();
    types.Add<SoundManager>();
    types.Add<Follow>();
    types.Add<CameraControllerSingleton>();
    types.Add<Parallax>();
    types.Add<ParallaxScript>();
    types.Add<SafeAreaFirstPlanParallax>();
}

}  // namespace ninefold
