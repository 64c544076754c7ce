/*
 * Keeps two lists: the authored `layers` and an optional working copy, `realLayers_`, that can
 * grow or be cut without touching the authored one. Randomize shuffles just `layers`, so
 * InitializeLevel has to run after it for the new order to reach the working list. LayersCount and
 * GetLayers leave a missing working list missing, while GetLayer and the appending methods create
 * it.
 */
#include "game/level/LevelSO.h"

#include <utility>

#include "engine/core/World.h"
#include "game/level/Layer.h"

namespace ninefold {

namespace {
const std::vector<nf::Ref<nf::SceneObject>> kNoLayers;
}

std::int32_t LevelSO::LayersCount() const {
    return realLayers_ ? static_cast<std::int32_t>(realLayers_->size()) : 0;
}

void LevelSO::InitializeLevel() {
    realLayers_ = layers;
}

void LevelSO::Randomize(nf::World& world) {
    if (!randomStructure) return;
    nf::ClockRandom random = world.MakeClockRandom();
    // Works from the end, swapping each entry with one at or before it: three layers give k = 2,
    // then 1. The size is made signed before the subtraction, so an empty list starts at -1 and
    // skips the loop.
    for (auto k = static_cast<std::int32_t>(layers.size()) - 1; k >= 1; --k) {
        const int j = random.Next(k + 1);
        std::swap(layers[static_cast<std::size_t>(j)], layers[static_cast<std::size_t>(k)]);
    }
}

void LevelSO::AddLayers(const std::vector<nf::Ref<nf::SceneObject>>& newLayers) {
    // Starts empty, not from `layers`: appending before InitializeLevel gives a list of just the
    // added templates.
    if (!realLayers_) realLayers_.emplace();
    // Copied first: the working list itself may be passed, and appending would invalidate it.
    const std::vector<nf::Ref<nf::SceneObject>> added = newLayers;
    realLayers_->insert(realLayers_->end(), added.begin(), added.end());
}

void LevelSO::AddLayer(nf::Ref<nf::SceneObject> newLayer) {
    if (!realLayers_) realLayers_.emplace();
    realLayers_->push_back(std::move(newLayer));
}

void LevelSO::RemoveLayersFrom(std::int32_t index) {
    if (!realLayers_ || index < 0 || index >= LayersCount()) return;
    realLayers_->erase(realLayers_->begin() + index, realLayers_->end());
}

const std::vector<nf::Ref<nf::SceneObject>>& LevelSO::GetLayers() const {
    return realLayers_ ? *realLayers_ : kNoLayers;
}

nf::Ref<nf::SceneObject> LevelSO::GetRandomLayer(nf::World& world) const {
    if (layers.empty()) return {};
    const int index = world.GetRandom().Range(0, static_cast<int>(layers.size()));
    return layers[static_cast<std::size_t>(index)];
}

nf::Ref<nf::SceneObject> LevelSO::GetLayer(std::int32_t layerId) {
    // A working list that was cut to nothing still counts as made and is not refilled from
    // `layers`.
    if (!realLayers_) realLayers_ = layers;
    if (layerId < 0 || layerId >= LayersCount()) return {};
    return (*realLayers_)[static_cast<std::size_t>(layerId)];
}

void LevelSO::FillLayerItemsListInAllLayers() {
    for (const auto& layer : layers) {
        if (!layer) continue;
        if (auto behaviour = layer->GetComponent<Layer>()) behaviour->FillLayerItemsList();
    }
}

}  // namespace ninefold
