/*
 * Moves EchoOfSoul items near the owner toward it in the XY plane, by a step scaled to the frame
 * time.
 */
#include "game/player/MagnetField.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/level/BaseLevelItem.h"

namespace ninefold {

void MagnetField::OnFrame() {
    const nf::Vec3 centre = Owner().GetTransform().Position();
    const float step = pullSpeed * GetWorld().GetTime().DeltaTime();
    for (const auto& item : GetWorld().FindObjectsOfType<BaseLevelItem>()) {
        if (item->itemType != ItemType::EchoOfSoul) continue;
        nf::Transform& transform = item->Owner().GetTransform();
        const nf::Vec3 at = transform.Position();
        const nf::Vec2 toward = centre.XY() - at.XY();
        const float distance = toward.Length();
        // An item exactly at the centre is skipped because the next line divides by the distance.
        if (distance > radius || distance <= 0) continue;
        // The cap stops overshoot: step 0.1 at distance 0.05 gives factor 1, landing on the
        // centre.
        const nf::Vec2 move = toward * (std::min(step, distance) / distance);
        transform.SetPosition({at.x + move.x, at.y + move.y, at.z});
    }
}

}  // namespace ninefold
