#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/GameTypes.h"

namespace ninefold {

/// A safe-area decoration with one picture per circle.
class SafeAreaItem : public nf::Behaviour {
    NF_OBJECT(SafeAreaItem, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<SafeAreaItem>& type) {
        type.Field("differentStylesSprites", &SafeAreaItem::differentStylesSprites)
            .Field("defaultSprite", &SafeAreaItem::defaultSprite)
            .Field("spriteRenderer", &SafeAreaItem::spriteRenderer);
    }

    std::vector<nf::Ref<nf::Sprite>> differentStylesSprites;  ///< one picture per circle
    nf::Ref<nf::Sprite> defaultSprite;                        ///< for any other value
    nf::Ref<nf::SpriteRenderer> spriteRenderer;  ///< the renderer on the same object if unset

    /// Shows the circle's picture, or the default one for a value outside the circles (or a
    /// circle the pictures do not reach, with a logged error).
    void ApplyCircleStyle(CirclesOfHell circlesOfHell);

protected:
    void OnStart() override;

private:
    bool reportedShort_ = false;  // the missing pictures are named once
};

}  // namespace ninefold
