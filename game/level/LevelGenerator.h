#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "game/level/Deque.h"
#include "game/level/Layer.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/level/LevelEndTeleportTrigger.h"
#include "game/level/LevelSO.h"

namespace ninefold {

/// Streams the current level: each frame it makes at most one layer above the observed object
/// and deactivates or re-activates at most one layer far below it, and places the level-end
/// trigger when the level runs out.
class LevelGenerator : public nf::Behaviour {
    NF_OBJECT(LevelGenerator, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<LevelGenerator>& type) {
        type.Field("maxDistance", &LevelGenerator::maxDistance)
            .Field("observableObject", &LevelGenerator::observableObject)
            .Field("teleportTriggerTemplate", &LevelGenerator::teleportTriggerTemplate)
            .Field("levelControllerSingleton", &LevelGenerator::levelControllerSingleton);
    }

    float maxDistance = 20.0f;  ///< how far below the observed object a layer's top may lie
    nf::Ref<nf::SceneObject> observableObject;  ///< drives generation; must outlive runs
    nf::Ref<LevelEndTeleportTrigger> teleportTriggerTemplate;    ///< template of the end trigger
    nf::Ref<LevelControllerSingleton> levelControllerSingleton;  ///< found at start if unset

    /// True while the level still has layers to come.
    bool Generate() const { return generate_; }
    void SetGenerate(bool value) { generate_ = value; }

    /// Removes the previous level and starts a run of the controller's current level; the
    /// first layer exists when this returns.
    void RestartGenerate();
    /// Stops generation and destroys every layer and the level-end trigger.
    void AbortGenerateAndClearLevel();
    /// Ends the level above the layers made so far: the next layer request places the trigger.
    void ForceAttachSafeArea();
    /// Stops the generation routine, if one runs.
    void StopGenerate();
    /// Marks the level as complete and places the level-end trigger.
    void OnLevelFinished();
    /// Moves the safe area right above the top layer.
    void GenerateSafeArea();

    /// Keeps an item that left its layer (a movable obstacle), so it goes with the level.
    void AdoptDetachedItem(nf::Ref<nf::SceneObject> item);

    /// The active layers, topmost first.
    const Deque<nf::Ref<Layer>>& CreatedLayers() const { return createdLayers_; }
    /// The deactivated layers; the back is the most recently deactivated.
    const std::vector<nf::Ref<Layer>>& DisabledLayers() const { return disabledLayers_; }
    /// The level-end trigger of this run, if placed and not yet destroyed.
    const nf::Ref<LevelEndTeleportTrigger>& TeleportTrigger() const { return instTeleportTrigger_; }
    /// Number of layers made in this run.
    std::int32_t CurrentLayerId() const { return currentLayerId_; }

protected:
    void OnStart() override;

private:
    nf::Routine LevelGenerating();
    // One frame's work; false when the routine must end.
    bool GenerationStep();
    // False when the made copy was unusable and the routine must end.
    bool GenerateNewLayer();
    void EndLevel();
    void GenerateTeleportToSafeAreaTrigger();
    // Upper edge of the topmost active layer, or the observed height when there is none.
    float TopEdge() const;
    float ObservedY() const;

    bool generate_ = true;
    bool forceAttachSafeArea_ = false;
    bool reportedNoTrigger_ = false;  // a missing template is reported once per run
    nf::Ref<LevelSO> currentLevel_;
    Deque<nf::Ref<Layer>> createdLayers_;
    std::vector<nf::Ref<Layer>> disabledLayers_;
    std::int32_t currentLayerId_ = 0;
    nf::Ref<LevelEndTeleportTrigger> instTeleportTrigger_;
    std::vector<nf::Ref<nf::SceneObject>> detachedItems_;  // left their layers, die with the level
    nf::RoutineHandle levelGeneratingRoutine_;
};

}  // namespace ninefold
