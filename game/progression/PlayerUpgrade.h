#pragma once

#include "game/progression/UpgradeStatueBaseScript.h"

namespace ninefold {

/// The player's mana statue: each level raises the maximum MP of the circle's player. It costs
/// echoes of souls (and demon souls later on) but no craft materials, although their price is
/// shown.
class PlayerUpgrade : public UpgradeStatueBaseScript {
    NF_OBJECT(PlayerUpgrade, UpgradeStatueBaseScript)

public:
    static void Reflect(nf::TypeBuilder<PlayerUpgrade>& type) {
        type.Field("mpUpgradeValue", &PlayerUpgrade::mpUpgradeValue);
    }

    int mpUpgradeValue = 15;  ///< MP added to the maximum per upgrade

    /// Hands the loaded maximum to the player data.
    void UpdatePlayerMpValues() { UpdateShell(); }
    void Upgrade() override;
    void ResetStatue() override;

protected:
    void OnFrame() override;
};

}  // namespace ninefold
