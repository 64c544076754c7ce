#pragma once

#include "game/progression/UpgradeStatueBaseScript.h"

namespace ninefold {

/// The kamikaze statue: each level makes the kamikaze form last longer. A level costs echoes of
/// souls, the circle's craft materials and, later on, echoes of demon souls; the numbers reach the
/// kamikaze shells through their shell data.
class KamikazeUpgrade : public UpgradeStatueBaseScript {
    NF_OBJECT(KamikazeUpgrade, UpgradeStatueBaseScript)

public:
    /// Hands the loaded numbers to the shell data.
    void UpdateKamikaze() { UpdateShell(); }
    void Upgrade() override;
    void ResetStatue() override;

protected:
    void OnFrame() override;
};

}  // namespace ninefold
