#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "game/items/BaseObstacle.h"

namespace ninefold {

/// Spikes that hurt the character every time it enters them.
class StaticObstacle : public BaseObstacle {
    NF_OBJECT(StaticObstacle, BaseObstacle)

public:
    static void Reflect(nf::TypeBuilder<StaticObstacle>& type) {
        type.Field("sprites", &StaticObstacle::sprites);
    }

    std::vector<nf::Ref<nf::Sprite>> sprites;  ///< one look per circle

    /// Shows the current circle's sprite.
    void ApplyCircleStyle() override;

protected:
    void OnTriggerEnter(nf::SceneObject& other) override;
};

}  // namespace ninefold
