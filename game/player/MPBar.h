#pragma once

#include "engine/ui/Label.h"
#include "game/player/BarBase.h"

namespace ninefold {

/// The mana bar: the slider runs up to the stored maximum MP (read every frame, so a statue
/// upgrade shows at once) and its number shows the current MP.
class MPBar : public BarBase {
    NF_OBJECT(MPBar, BarBase)

public:
    static void Reflect(nf::TypeBuilder<MPBar>& type) { type.Field("MPCount", &MPBar::MPCount); }

    nf::Ref<nf::Label> MPCount;  ///< the first label among the bar's children, found at start

protected:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace ninefold
