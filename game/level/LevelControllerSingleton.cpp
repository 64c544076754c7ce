/*
 * Chooses the level to play from a dictionary filled at start, and passes run commands on to the
 * generator that registered itself. GetCurrentLevel also stores the level whose chances
 * ShowLevelItemObject reads, so it has to run first; until then that test lets items through.
 */
#include "game/level/LevelControllerSingleton.h"

#include "engine/core/World.h"
#include "game/level/LevelGenerator.h"

namespace ninefold {

void LevelControllerSingleton::OnStart() {
    if (levelListSO) {
        levelsDictionary_ = levelListSO->GetLevelDictionary();
    } else {
        GetWorld().GetLog().Error("LevelControllerSingleton on \"{0}\" has no level catalogue",
                                  Owner().Name());
    }
}

nf::Ref<LevelSO> LevelControllerSingleton::GetCurrentLevel() {
    const std::int32_t id = useTestLevel ? testLevelId : currentLevelId;
    const auto it = levelsDictionary_.find(id);
    currentLevel_ = it == levelsDictionary_.end() ? nf::Ref<LevelSO>() : it->second;
    // Each successful lookup initializes the level again, so a call during a run also touches the
    // level the generator is working through.
    if (currentLevel_) currentLevel_->InitializeLevel();
    return currentLevel_;
}

void LevelControllerSingleton::StartGenerate() {
    if (!levelGenerator_) {
        GetWorld().GetLog().Warning("No LevelGenerator is registered: no level is generated");
        return;
    }
    levelGenerator_->RestartGenerate();
}

void LevelControllerSingleton::AbortGenerateAndClearLevel() {
    if (levelGenerator_) levelGenerator_->AbortGenerateAndClearLevel();
}

void LevelControllerSingleton::ForceAttachSafeArea() {
    if (levelGenerator_) levelGenerator_->ForceAttachSafeArea();
}

bool LevelControllerSingleton::ShowLevelItemObject(ItemType itemType) {
    if (!currentLevel_) {
        GetWorld().GetLog().Warning("currentLevel is NULL");
        return true;
    }
    const auto& parameters = currentLevel_->RandomGenParameters();
    const float chance = parameters ? parameters->ChanceOf(itemType) : MaxChance;
    // The comparison is strict: a draw of 0.4 passes a chance of 0.5 but not one of 0.4, and a
    // chance of 0 lets nothing through.
    return GetWorld().GetRandom().Range(MinChance, MaxChance) < chance;
}

void LevelControllerSingleton::SetLevelGeneartor(nf::Ref<LevelGenerator> generator) {
    levelGenerator_ = std::move(generator);
}

}  // namespace ninefold
