/*
 * Enters the game's classes into the engine's type registry through one call, RegisterGameTypes.
 * Core, player, quest and level types are added one by one, and the remaining groups add their own
 * through helper functions that get the same registry. GameState, MenuState, PauseState and
 * QuestionnaireState are not in the list, because they are plain objects made with
 * std::make_unique at each state change.
 */
#include "game/core/RegisterGameTypes.h"

#include "game/common/EventSystemSO.h"
#include "game/common/GameDataStorageSO.h"
#include "game/core/BlackoutView.h"
#include "game/core/DataManager.h"
#include "game/core/DebugManagers.h"
#include "game/core/GameManager.h"
#include "game/core/GameView.h"
#include "game/core/MainSceneSO.h"
#include "game/core/MenuView.h"
#include "game/core/PauseView.h"
#include "game/core/QuestionnaireView.h"
#include "game/core/SettingsView.h"
#include "game/core/StateMachine.h"
#include "game/core/TestLevelUI.h"
#include "game/core/TitlePulse.h"
#include "game/core/UIRoot.h"
#include "game/items/RegisterItemTypes.h"
#include "game/level/Layer.h"
#include "game/level/LevelBackground.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/level/LevelEndTeleportTrigger.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelListSO.h"
#include "game/level/LevelSO.h"
#include "game/level/ParametersOfRandomGenSO.h"
#include "game/level/ReplaceableAnimatorControllerItem.h"
#include "game/level/ReplaceableStyleItem.h"
#include "game/player/ChangeSkinView.h"
#include "game/player/HPBar.h"
#include "game/player/InvincibleAnimation.h"
#include "game/player/ListOfSkinsSO.h"
#include "game/player/MPBar.h"
#include "game/player/MagnetField.h"
#include "game/player/PhoneBooth.h"
#include "game/player/PlayerChecker.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerDataSO.h"
#include "game/player/PlayerFactory.h"
#include "game/player/ShellsSkinsScript.h"
#include "game/player/SkinViewListItem.h"
#include "game/player/SkinsSO.h"
#include "game/player/TalkBubbleSO.h"
#include "game/player/TalkingPlayer.h"
#include "game/player/TransformOfScreen.h"
#include "game/player/WrapScreen.h"
#include "game/presentation/RegisterPresentationTypes.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "game/quests/QButtonsScripts.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestMenu.h"
#include "game/quests/QuestPanel.h"
#include "game/quests/QuestSO.h"
#include "game/quests/QuestsBar.h"
#include "game/quests/QuestsDatabase.h"
#include "game/safearea/RegisterSafeAreaTypes.h"
#include "game/safearea/SafeAreaDataKeeper.h"
#include "game/safearea/SafeAreaDataSO.h"
#include "game/services/RegisterServicesTypes.h"

namespace ninefold {

void RegisterGameTypes(nf::TypeRegistry& types) {
    types.Add<EventSystemSO>();
    types.Add<GameDataStorageSO>();
    types.Add<DataManager>();
    types.Add<GameManager>();
    // Holds the lists of templates that the main scene is built from.
    types.Add<MainSceneSO>();
    types.Add<StateMachine>();
    types.Add<UIRoot>();
    // The states fetch these four views through UIRoot. Each describes its fields in its own
    // static Reflect, so a new field is added there and needs no change here.
    types.Add<MenuView>();
    types.Add<GameView>();
    types.Add<PauseView>();
    types.Add<QuestionnaireView>();
    types.Add<SettingsView>();
    types.Add<BlackoutView>();
    types.Add<TitlePulse>();
    types.Add<TestLevelUI>();
    types.Add<DebugManagers>();
    types.Add<PlayerDataSO>();
    types.Add<PlayerController>();
    types.Add<PlayerFactory>();
    types.Add<InvincibleAnimation>();
    types.Add<MagnetField>();
    types.Add<ListOfSkinsSO>();
    types.Add<SkinsSO>();
    types.Add<SkinViewListItem>();
    types.Add<ChangeSkinView>();
    types.Add<PhoneBooth>();
    types.Add<HPBar>();
    types.Add<MPBar>();
    types.Add<TransformOfScreen>();
    types.Add<WrapScreen>();
    types.Add<TalkBubbleSO>();
    types.Add<TalkingPlayer>();
    types.Add<ShellsSkinsScript>();
    types.Add<PlayerChecker>();
    // These two safe area types are added directly, apart from the RegisterSafeAreaTypes call
    // below.
    types.Add<SafeAreaDataSO>();
    types.Add<SafeAreaDataKeeper>();
    types.Add<QuestSO>();
    // Reached by the run's events through QuestManager::Find, whose callers accept an empty
    // result.
    types.Add<QuestManager>();
    types.Add<QuestMenu>();
    types.Add<QuestPanel>();
    types.Add<QuestsBar>();
    // The type behind MenuView::last, whose LastAnswer carries out a confirmed new game.
    types.Add<QButtonsScripts>();
    types.Add<QuestsDatabase>();
    types.Add<ParametersOfRandomGenSO>();
    types.Add<LevelSO>();
    types.Add<LevelListSO>();
    types.Add<Layer>();
    types.Add<LevelControllerSingleton>();
    types.Add<LevelGenerator>();
    types.Add<LevelEndTeleportTrigger>();
    types.Add<LevelBackground>();
    types.Add<ReplaceableStyleItem>();
    types.Add<ReplaceableAnimatorControllerItem>();
    // From here on the types are listed in each group's own function, so look there for one that
    // is missing above.
    RegisterItemTypes(types);
    RegisterPresentationTypes(types);
    RegisterSafeAreaTypes(types);
    RegisterProgressionTypes(types);
    RegisterServicesTypes(types);
}

}  // namespace ninefold
