#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/common/GameTypes.h"
#include "game/common/Singleton.h"
#include "game/level/LevelListSO.h"
#include "game/level/LevelSO.h"

namespace ninefold {

class LevelGenerator;

/// The rest of the game's entry to the level: the catalogue, the level to play, the item chance
/// test, and starting, aborting and shortening the generation.
class LevelControllerSingleton : public Singleton<LevelControllerSingleton> {
    NF_OBJECT(LevelControllerSingleton, Singleton<LevelControllerSingleton>)

public:
    static void Reflect(nf::TypeBuilder<LevelControllerSingleton>& type) {
        type.Field("levelListSO", &LevelControllerSingleton::levelListSO)
            .Field("useTestLevel", &LevelControllerSingleton::useTestLevel)
            .Field("testLevelId", &LevelControllerSingleton::testLevelId)
            .Field("safeArea", &LevelControllerSingleton::safeArea)
            .Field("currentLevelId", &LevelControllerSingleton::currentLevelId);
    }

    /// Lower bound of the chance draw.
    static constexpr float MinChance = 0.0f;
    /// Upper bound of the chance draw.
    static constexpr float MaxChance = 1.0f;

    nf::Ref<LevelListSO> levelListSO;   ///< the level catalogue
    bool useTestLevel = false;          ///< play `testLevelId` instead of `currentLevelId`
    std::int32_t testLevelId = 0;       ///< the debug screen's level
    nf::Ref<nf::SceneObject> safeArea;  ///< the safe area's object, carrying its own `Layer`
    std::int32_t currentLevelId = 0;    ///< the level of the next run

    /// Whether `testLevelId` is played.
    bool UseTestLevel() const { return useTestLevel; }
    void SetUseTestLevel(bool value) { useTestLevel = value; }
    /// The debug screen's level id.
    std::int32_t TestLevelId() const { return testLevelId; }
    void SetTestLevelId(std::int32_t value) { testLevelId = value; }
    /// The game manager's current circle, the index of every per-circle look. The game
    /// manager hands it down whenever it changes the circle, before anyone hears of it.
    CirclesOfHell CurrentCircleOfHell() const { return currentCircleOfHell_; }
    void CurrentCircleOfHell(CirclesOfHell value) { currentCircleOfHell_ = value; }
    /// The id of the level of the next run.
    std::int32_t CurrentLevelId() const { return currentLevelId; }
    void SetCurrentLevelId(std::int32_t value) { currentLevelId = value; }

    /// Looks up the level to play, gives it a fresh working list and makes it current; none
    /// when the id is not in the catalogue.
    nf::Ref<LevelSO> GetCurrentLevel();
    /// Starts a run of the current level.
    void StartGenerate();
    /// Stops generation and removes the whole level.
    void AbortGenerateAndClearLevel();
    /// Ends the level above the layers made so far.
    void ForceAttachSafeArea();
    /// Whether an item of that kind is present in a new layer, by the current level's chances.
    bool ShowLevelItemObject(ItemType itemType);
    /// How the generator registers itself.
    void SetLevelGeneartor(nf::Ref<LevelGenerator> generator);
    /// The safe area's object.
    const nf::Ref<nf::SceneObject>& GetCurrentSafeArea() const { return safeArea; }
    /// The registered generator.
    const nf::Ref<LevelGenerator>& GetLevelGenerator() const { return levelGenerator_; }

protected:
    void OnStart() override;

private:
    nf::Ref<LevelGenerator> levelGenerator_;
    std::map<std::int32_t, nf::Ref<LevelSO>> levelsDictionary_;
    nf::Ref<LevelSO> currentLevel_;
    CirclesOfHell currentCircleOfHell_ = CirclesOfHell::First;
};

}  // namespace ninefold
