/*
 * Builds a level as a stack of layers growing upward ahead of an observed object. RestartGenerate
 * clears the old run, fetches the level and starts a routine that calls GenerationStep once a
 * frame. createdLayers_ holds the active layers, topmost first, and disabledLayers_ continues the
 * stack downwards, its back being the highest layer switched off. When the layers run out,
 * EndLevel places the trigger, yet the routine normally goes on so that lower layers still follow
 * the object.
 */
#include "game/level/LevelGenerator.h"

#include "engine/core/World.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/level/SafeAreaPiece.h"

namespace ninefold {

void LevelGenerator::OnStart() {
    if (!levelControllerSingleton) {
        levelControllerSingleton =
            nf::Ref<LevelControllerSingleton>(&LevelControllerSingleton::Instance());
    }
    levelControllerSingleton->SetLevelGeneartor(nf::Ref<LevelGenerator>(this));
}

void LevelGenerator::RestartGenerate() {
    StopGenerate();
    AbortGenerateAndClearLevel();
    currentLayerId_ = 0;
    if (!levelControllerSingleton) {
        levelControllerSingleton =
            nf::Ref<LevelControllerSingleton>(&LevelControllerSingleton::Instance());
    }
    currentLevel_ = levelControllerSingleton->GetCurrentLevel();
    if (!currentLevel_) {
        generate_ = false;
        return;
    }
    if (!observableObject) {
        GetWorld().GetLog().Error(
            "LevelGenerator on \"{0}\" has no observed object: level {1} "
            "is not generated",
            Owner().Name(), currentLevel_->Id());
        generate_ = false;
        return;
    }
    if (currentLevel_->RandomStructure()) currentLevel_->Randomize(GetWorld());
    // Left set from an earlier run, this flag would end the new level at its first layer request.
    forceAttachSafeArea_ = false;
    reportedNoTrigger_ = false;
    generate_ = true;
    // Started last, because the first step already reads the level, the counter and the flags set
    // above.
    levelGeneratingRoutine_ = StartRoutine(LevelGenerating());
}

void LevelGenerator::StopGenerate() {
    // An id of 0 means no routine; resetting the handle below makes a repeated call do nothing.
    if (levelGeneratingRoutine_.id != 0) StopRoutine(levelGeneratingRoutine_);
    levelGeneratingRoutine_ = {};
}

void LevelGenerator::AbortGenerateAndClearLevel() {
    StopGenerate();
    for (const auto& layer : createdLayers_) {
        if (layer) layer->RemoveLayer();
    }
    createdLayers_.Clear();
    // Going from the back carries on below the lowest active layer, so the stack is removed from
    // top to bottom.
    for (auto it = disabledLayers_.rbegin(); it != disabledLayers_.rend(); ++it) {
        if (*it) (*it)->RemoveLayer();
    }
    disabledLayers_.clear();
    if (instTeleportTrigger_) GetWorld().Destroy(instTeleportTrigger_->Owner());
    // The next run can place its own trigger only when this reference is empty.
    instTeleportTrigger_ = {};
    for (const auto& item : detachedItems_) {
        if (item) GetWorld().Destroy(*item);
    }
    detachedItems_.clear();
}

void LevelGenerator::AdoptDetachedItem(nf::Ref<nf::SceneObject> item) {
    if (item) detachedItems_.push_back(std::move(item));
}

void LevelGenerator::ForceAttachSafeArea() {
    // currentLayerId_ is both the number of layers made and the index of the next one: after four
    // layers the cut is at index 4. The trigger follows when GenerateNewLayer sees the flag.
    if (currentLevel_) currentLevel_->RemoveLayersFrom(currentLayerId_);
    generate_ = false;
    forceAttachSafeArea_ = true;
}

void LevelGenerator::OnLevelFinished() {
    EndLevel();
}

void LevelGenerator::GenerateSafeArea() {
    if (!levelControllerSingleton || !levelControllerSingleton->GetCurrentSafeArea()) {
        GetWorld().GetLog().Warning("LevelGenerator on \"{0}\" has no safe area to attach",
                                    Owner().Name());
        return;
    }
    nf::SceneObject& safeArea = *levelControllerSingleton->GetCurrentSafeArea();
    const auto safeLayer = safeArea.GetComponent<Layer>();
    const nf::Vec3 observed =
        observableObject ? observableObject->GetTransform().Position() : nf::Vec3{};
    float y = observed.y;
    if (!createdLayers_.IsEmpty() && createdLayers_.First()) {
        // A top layer centred at 30 and 10 high ends at 35, so a safe area 6 high is centred at
        // 38.
        y = TopEdge() + (safeLayer ? safeLayer->HalfLayerHeight() : 0.0f);
    }
    safeArea.GetTransform().SetPosition({observed.x, y, observed.z});
    if (const auto piece = safeArea.GetComponent<SafeAreaPiece>()) piece->InitializeSafeArea();
}

nf::Routine LevelGenerator::LevelGenerating() {
    while (GenerationStep()) {
        co_await nf::NextFrame();
    }
}

bool LevelGenerator::GenerationStep() {
    if (!observableObject) {
        GetWorld().GetLog().Error("LevelGenerator on \"{0}\" lost its observed object",
                                  Owner().Name());
        return false;
    }
    const float observedY = ObservedY();
    // A layer is due once the object rises above the lower edge of the top one: with its centre at
    // 30 and a half height of 5, above 25.
    if (createdLayers_.IsEmpty() || !createdLayers_.First() ||
        createdLayers_.First()->GetTransform().Position().y - observedY <
            createdLayers_.First()->HalfLayerHeight()) {
        if (!GenerateNewLayer()) return false;
    }

    // A layer destroyed behind the generator's back is dropped rather than followed.
    if (!disabledLayers_.empty() && !disabledLayers_.back()) disabledLayers_.pop_back();
    if (!createdLayers_.IsEmpty() && !createdLayers_.Last()) createdLayers_.RemoveLast();

    if (!disabledLayers_.empty()) {
        // This is a copy, because pop_back destroys the element in the vector.
        const nf::Ref<Layer> top = disabledLayers_.back();
        // With the object at 50 and maxDistance 20, a top edge at 31 brings the layer back, while
        // below an edge at 29 switches one off. An edge at exactly 30 changes nothing in either
        // test.
        if (top->GetTransform().Position().y + top->HalfLayerHeight() - observedY > -maxDistance) {
            disabledLayers_.pop_back();
            top->SetLayerActive(true);
            // Re-activated layers rejoin at the low end, which keeps the deque ordered from top to
            // bottom.
            createdLayers_.AddLast(top);
            return true;
        }
    }
    if (!createdLayers_.IsEmpty()) {
        const nf::Ref<Layer> last = createdLayers_.Last();
        if (last->GetTransform().Position().y + last->HalfLayerHeight() - observedY <
            -maxDistance) {
            last->SetLayerActive(false);
            disabledLayers_.push_back(last);
            createdLayers_.RemoveLast();
        }
    }
    return true;
}

bool LevelGenerator::GenerateNewLayer() {
    if (forceAttachSafeArea_) {
        EndLevel();
        return true;
    }
    LevelSO& level = *currentLevel_;
    const std::int32_t n = currentLayerId_;
    // n is the index of the layer to make, so a plain level of five layers ends at n = 5.
    // Returning true keeps the routine alive for the layers below.
    if (!level.EndlessLevel() && !level.LevelRepetition() && n >= level.LayersCount()) {
        EndLevel();
        return true;
    }
    // Without random structure a repeating or endless level cycles its working list in order;
    // a repeating level stops at its total count even when it is endless too.
    if (level.LevelRepetition()) {
        // The limit is compared with layers made, not with passes through the list: 12 means
        // twelve layers.
        if (n >= level.NumberOfRepetitions()) {
            EndLevel();
            return true;
        }
        if (n >= level.LayersCount()) {
            if (level.RandomStructure()) {
                // One more layer is enough here, since only entry n is read below.
                level.AddLayer(level.GetRandomLayer(GetWorld()));
            } else {
                level.AddLayers(level.GetLayers());
            }
        }
    } else if (level.EndlessLevel() && n >= level.LayersCount()) {
        if (level.RandomStructure()) level.Randomize(GetWorld());
        level.AddLayers(level.GetLayers());
    }

    const nf::Ref<nf::SceneObject> layerTemplate = level.GetLayer(n);
    if (!layerTemplate) {
        GetWorld().GetLog().Warning("Level {0} has no layer template at {1}: the level ends here",
                                    level.Id(), n);
        // Later requests go straight to the end instead of warning every frame.
        forceAttachSafeArea_ = true;
        EndLevel();
        return true;
    }

    const auto templateLayer = layerTemplate->GetComponent<Layer>();
    // The height comes from the template, as the position is needed before the copy exists.
    const float halfHeight = templateLayer ? templateLayer->HalfLayerHeight() : 0.0f;
    float y = 0.0f;
    // The first layer is centred at 0; above a top edge of 35, a layer 8 high is centred at 39.
    if (!createdLayers_.IsEmpty() && createdLayers_.First()) y = TopEdge() + halfHeight;
    const nf::Ref<nf::SceneObject> copy =
        GetWorld().Instantiate(*layerTemplate, nf::Vec3{0.0f, y, 10.0f}, 0.0f);
    const nf::Ref<Layer> layer = copy ? copy->GetComponent<Layer>() : nf::Ref<Layer>();
    if (!layer) {
        std::string where = GetWorld().GetAssets().TemplateFile(*layerTemplate);
        if (where.empty()) where = "the template \"" + layerTemplate->Name() + "\"";
        GetWorld().GetLog().Error(
            "{0}: На слое уровня отсутствует компонент Layer! (layer {1} of level {2} has no Layer "
            "component; the level ends here)",
            where, n, level.Id());
        if (copy) GetWorld().Destroy(*copy);
        EndLevel();
        return false;
    }
    // This reaches only the items already listed in the copy's layerItems, as the list is not
    // refilled here.
    layer->ApplyCircleStyle();
    createdLayers_.AddFirst(layer);
    ++currentLayerId_;
    return true;
}

void LevelGenerator::EndLevel() {
    generate_ = false;
    GenerateTeleportToSafeAreaTrigger();
}

void LevelGenerator::GenerateTeleportToSafeAreaTrigger() {
    // EndLevel comes here again with each request past the end, so an existing trigger must
    // prevent a second one.
    if (instTeleportTrigger_) return;
    if (!teleportTriggerTemplate) {
        if (reportedNoTrigger_) return;
        reportedNoTrigger_ = true;
        GetWorld().GetLog().Error("LevelGenerator on \"{0}\" has no level-end trigger template",
                                  Owner().Name());
        return;
    }
    const nf::Vec3 observed =
        observableObject ? observableObject->GetTransform().Position() : nf::Vec3{};
    float y = observed.y;
    if (!createdLayers_.IsEmpty() && createdLayers_.First()) {
        y = TopEdge() + teleportTriggerTemplate->HalfHeight();
    }
    instTeleportTrigger_ =
        GetWorld().Instantiate(*teleportTriggerTemplate, nf::Vec3{observed.x, y, observed.z}, 0.0f);
}

// Callers must first check that createdLayers_ has a live first entry, which is dereferenced here.
float LevelGenerator::TopEdge() const {
    const nf::Ref<Layer>& top = createdLayers_.First();
    return top->GetTransform().Position().y + top->HalfLayerHeight();
}

// Needs a live observed object; GenerationStep tests for one before calling.
float LevelGenerator::ObservedY() const {
    return observableObject->GetTransform().Position().y;
}

}  // namespace ninefold
