#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "game/level/BaseLevelItem.h"

namespace ninefold {

/// A one-way slab that throws the character up when it lands on it from above.
class BasePlatform : public BaseLevelItem {
    NF_OBJECT(BasePlatform, BaseLevelItem)

public:
    static void Reflect(nf::TypeBuilder<BasePlatform>& type) {
        type.Field("platformGO", &BasePlatform::platformGO)
            .Field("jumpForce", &BasePlatform::jumpForce)
            .Field("sprites", &BasePlatform::sprites)
            .Field("wasJumped", &BasePlatform::wasJumped);
    }

    nf::Ref<nf::SceneObject> platformGO;  ///< the platform's object; its own when not authored
    float jumpForce = 10.0f;              ///< vertical speed of a bounce, world units per second
    std::vector<nf::Ref<nf::Sprite>> sprites;  ///< one look per circle
    bool wasJumped = false;  ///< the character has bounced on this copy at least once

    /// Shows the current circle's sprite.
    void ApplyCircleStyle() override;
    /// Destroys the platform's object at once.
    void RemoveItem() override;

protected:
    void OnStart() override;
    void OnCollisionStart(const nf::Collision& collision) override;
};

}  // namespace ninefold
