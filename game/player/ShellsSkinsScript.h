#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/level/BaseLevelItem.h"
#include "game/player/SkinsSO.h"

namespace ninefold {

/// A shell in a layer: touched by the character it starts the shell's skill form, dresses the
/// character in the shell's picture until the form ends, and disappears.
class ShellsSkinsScript : public BaseLevelItem {
    NF_OBJECT(ShellsSkinsScript, BaseLevelItem)

public:
    static void Reflect(nf::TypeBuilder<ShellsSkinsScript>& type) {
        type.Field("skinsShellsData", &ShellsSkinsScript::skinsShellsData)
            .Field("curentSprite", &ShellsSkinsScript::curentSprite);
    }

    nf::Ref<SkinsSO> skinsShellsData;  ///< which shell this is
    nf::Ref<nf::Sprite> curentSprite;  ///< the picture shown, the shell's own from the start

    /// Shells look the same in every circle.
    void ApplyCircleStyle() override {}
    /// Destroys the shell at once: no effect, no delay.
    void RemoveItem() override;

protected:
    void OnStart() override;
    void OnTriggerEnter(nf::SceneObject& other) override;
    void OnTap() override;
};

}  // namespace ninefold
