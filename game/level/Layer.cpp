/*
 * Keeps a layer's list of items, passes a restyle on to them, and switches or destroys the layer
 * through its owner object.
 */
#include "game/level/Layer.h"

#include "engine/core/World.h"
#include "game/level/BaseLevelItem.h"

namespace ninefold {

void Layer::FillLayerItemsList() {
    GetWorld().GetLog().Info("Заполняю массивы");
    // Clearing first keeps a second call from listing the items twice.
    layerItems.clear();
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        if (auto item = Owner().Child(i).GetComponent<BaseLevelItem>()) layerItems.push_back(item);
    }
}

void Layer::ApplyCircleStyle() {
    for (const auto& item : layerItems) {
        if (item) item->ApplyCircleStyle();
    }
}

void Layer::SetLayerActive(bool active) {
    Owner().SetActive(active);
}

void Layer::RemoveLayer() {
    GetWorld().Destroy(Owner());
}

}  // namespace ninefold
