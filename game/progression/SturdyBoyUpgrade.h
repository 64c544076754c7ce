#pragma once

#include "game/progression/UpgradeStatueBaseScript.h"

namespace ninefold {

/// The sturdy-boy statue: each level raises the sturdy boy's health bonus. A level costs echoes of
/// souls, the circle's craft materials and, later on, echoes of demon souls; the numbers reach the
/// sturdy boy shells through their shell data.
class SturdyBoyUpgrade : public UpgradeStatueBaseScript {
    NF_OBJECT(SturdyBoyUpgrade, UpgradeStatueBaseScript)

public:
    /// Hands the loaded numbers to the shell data.
    void UpdateSturdyBoy() { UpdateShell(); }
    void Upgrade() override;
    void ResetStatue() override;

protected:
    void OnFrame() override;
};

}  // namespace ninefold
