/*
 * Finds a label once at start, then copies the current MP and the maximum from the shared player
 * data into the label and the slider on each frame.
 */
#include "game/player/MPBar.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace ninefold {

void MPBar::OnStart() {
    for (int i = 0; i < Owner().ChildCount() && !MPCount; ++i)
        MPCount = Owner().Child(i).GetComponentInChildren<nf::Label>(true);
    if (!MPCount) {
        GetWorld().GetLog().Error("MPBar on \"{0}\" has no label among its children",
                                  Owner().Name());
    }
}

void MPBar::OnFrame() {
    PlayerDataSO& data = PlayerData();
    const int mp = data.m_Mp;
    if (MPCount) MPCount->text = std::to_string(mp);
    if (nf::Slider* slider = Slider()) {
        // The maximum goes in first, so the value is set against this frame's range.
        slider->maxValue = static_cast<float>(data.GetMaxMp());
        slider->SetValue(static_cast<float>(mp), false);
    }
}

}  // namespace ninefold
