#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/BaseLevelItem.h"

namespace ninefold {

/// One horizontal slice of a level, on the root object of a layer template and of each copy.
/// Its position is its vertical centre.
class Layer : public nf::Behaviour {
    NF_OBJECT(Layer, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<Layer>& type) {
        type.Field("layerItems", &Layer::layerItems).Field("layerHeight", &Layer::layerHeight);
    }

    std::vector<nf::Ref<BaseLevelItem>> layerItems;  ///< items among the direct children
    float layerHeight = 0.0f;                        ///< height of the slice in world units

    /// Height of the slice.
    float LayerHeight() const { return layerHeight; }
    /// Half the height of the slice.
    float HalfLayerHeight() const { return layerHeight * 0.5f; }

    /// Relists the items of the direct children, in child order.
    void FillLayerItemsList();
    /// Gives every listed item that still exists the current circle's look.
    void ApplyCircleStyle();
    /// Switches the layer with all its items on or off.
    void SetLayerActive(bool active);
    /// Destroys the layer with all its items.
    void RemoveLayer();
};

}  // namespace ninefold
