#pragma once

#include <vector>

#include "engine/ui/UiImage.h"
#include "game/player/BarBase.h"

namespace ninefold {

/// The health display: a row of life icons shown or hidden by the character's HP each frame.
/// Only the icons' alpha changes.
class HPBar : public BarBase {
    NF_OBJECT(HPBar, BarBase)

public:
    static void Reflect(nf::TypeBuilder<HPBar>& type) { type.Field("lives", &HPBar::lives); }

    /// The three rows of the table below that name single icons.
    static constexpr int kMinimumLives = 3;

    std::vector<nf::Ref<nf::UiImage>> lives;  ///< the life icons, first one first; at least three

    /// Shows the icons for `hp`: every icon at 3 or more, none at 0 or less, the first two at 2
    /// and the first at 1 (further icons are then left as they are).
    void ShowLives(int hp);

protected:
    void OnFrame() override;

private:
    void SetShown(std::size_t index, bool shown);
    bool reportedShortList_ = false;
};

}  // namespace ninefold
