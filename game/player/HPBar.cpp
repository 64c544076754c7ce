#include "game/player/HPBar.h"

#include "engine/core/World.h"

namespace ninefold {

void HPBar::OnFrame() {
    ShowLives(PlayerData().m_Hp);
}

void HPBar::ShowLives(int hp) {
    if (lives.size() < kMinimumLives && !reportedShortList_) {
        // The icons that exist still follow the table; the missing ones are skipped.
        reportedShortList_ = true;
        GetWorld().GetLog().Error("HPBar on \"{0}\" has {1} life icons; it needs at least {2}",
                                  Owner().Name(), lives.size(), kMinimumLives);
    }
    if (hp >= 3 || hp <= 0) {
        for (std::size_t i = 0; i < lives.size(); ++i)
            SetShown(i, hp >= 3);
    } else {
        SetShown(2, false);
        SetShown(1, hp == 2);
        SetShown(0, true);
    }
}

void HPBar::SetShown(std::size_t index, bool shown) {
    if (index >= lives.size() || !lives[index]) return;
    // Fully opaque is 1 on the 0-to-1 scale; the interface tints multiply it, so a larger value
    // would keep a faded icon opaque.
    lives[index]->color.a = shown ? 1.0f : 0.0f;
}

}  // namespace ninefold
