#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/items/ObstacleParametersSO.h"
#include "game/level/BaseLevelItem.h"

namespace ninefold {

/// Something in a layer that hurts the character on contact, by its record's damage.
class BaseObstacle : public BaseLevelItem {
    NF_OBJECT(BaseObstacle, BaseLevelItem)

public:
    static void Reflect(nf::TypeBuilder<BaseObstacle>& type) {
        type.Field("obstacleGO", &BaseObstacle::obstacleGO)
            .Field("obstacleParameters", &BaseObstacle::obstacleParameters);
    }

    /// The character's tag.
    static inline const std::string PlayerTag = "Player";

    nf::Ref<nf::SceneObject> obstacleGO;               ///< the obstacle's object
    nf::Ref<ObstacleParametersSO> obstacleParameters;  ///< kind and damage

    /// The character's tag.
    static const std::string& PlayerT() { return PlayerTag; }

    /// The record's damage, 0 without a record.
    float Damage() const;

    /// Destroys the obstacle's object at once.
    void RemoveItem() override;

protected:
    /// Takes its own object when none is authored; a movable obstacle leaves its layer.
    void OnStart() override;
};

}  // namespace ninefold
