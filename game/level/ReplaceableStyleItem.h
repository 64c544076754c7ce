#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameTypes.h"

namespace ninefold {

/// A safe-area prop that shows one picture per circle; the safe area restyles it.
class ReplaceableStyleItem : public nf::Behaviour {
    NF_OBJECT(ReplaceableStyleItem, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<ReplaceableStyleItem>& type) {
        type.Field("spriteRenderer", &ReplaceableStyleItem::spriteRenderer)
            .Field("sprites", &ReplaceableStyleItem::sprites);
    }

    nf::Ref<nf::SpriteRenderer> spriteRenderer;  ///< what shows the picture; its own if unset
    std::vector<nf::Ref<nf::Sprite>> sprites;    ///< one picture per circle

    /// Shows the circle's look; a circle the prop has no look for keeps the current one.
    virtual void Replace(CirclesOfHell circlesOfHell);

protected:
    void OnCreate() override;
    /// Logs that the prop has no look for that circle in the named array.
    void ReportMissingLook(CirclesOfHell circle, const char* array) const;
};

}  // namespace ninefold
