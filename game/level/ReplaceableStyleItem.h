#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/GameTypes.h"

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
    /// Hands the circle's entry of `looks` (the field named `array`) to `show` on `shower`, the
    /// component that shows it, found on this object when unset (the safe area may restyle a
    /// prop that has never been switched on). A missing entry or a missing `shower` (what the
    /// error calls `showerKind`) is logged and the look stays.
    template <class Shower, class Look, class Show>
    void ShowLook(CirclesOfHell circlesOfHell, nf::Ref<Shower>& shower,
                  const std::vector<Look>& looks, const char* array, const char* showerKind,
                  Show show) {
        if (!shower) shower = GetComponent<Shower>();
        const auto index = static_cast<std::size_t>(circlesOfHell);
        if (index >= looks.size()) {
            ReportMissingLook(circlesOfHell, array);
            return;
        }
        if (!shower) {
            ReportMissingShower(showerKind);
            return;
        }
        std::invoke(show, *shower, looks[index]);
    }

private:
    void ReportMissingLook(CirclesOfHell circle, const char* array) const;
    void ReportMissingShower(const char* showerKind) const;
};

}  // namespace ninefold
