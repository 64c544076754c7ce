#pragma once

#include "game/progression/UpgradeStatueBaseScript.h"

namespace ninefold {

/// The magnet statue: each level makes the magnet form last longer. A level costs echoes of souls,
/// the circle's craft materials and, later on, echoes of demon souls; the numbers reach the magnet
/// shells through their shell data.
class MagnetUpgrade : public UpgradeStatueBaseScript {
    NF_OBJECT(MagnetUpgrade, UpgradeStatueBaseScript)

public:
    /// Hands the loaded numbers to the shell data.
    void UpdateMagnet() { UpdateShell(); }
    void Upgrade() override;
    void ResetStatue() override;

protected:
    void OnFrame() override;
};

}  // namespace ninefold
