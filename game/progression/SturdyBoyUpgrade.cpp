/*
 * Supplies the health step and log lines to the shared UpgradeSkill, which does the paying and
 * saving, and puts the statue back to its start values on a reset. OnFrame writes the present
 * bonus beside the one a purchase would give.
 */
#include "game/progression/SturdyBoyUpgrade.h"

#include "engine/core/World.h"
#include "game/services/GAManager.h"

namespace ninefold {

namespace {
void MoreHealth(StatueSO& statue) {
    statue.m_HpBonus = SaturatingAdd(statue.m_HpBonus, statue.steps.hpBonus);
}
}  // namespace

void SturdyBoyUpgrade::Upgrade() {
    UpgradeSkill(
        {"Sturdy boy upgrade", "SturdyBoy upgrade lvl: ", &MoreHealth, &GAManager::BoyCheck});
}

void SturdyBoyUpgrade::ResetStatue() {
    if (!upgradeStatueData) return;
    StatueSO& statue = *upgradeStatueData;
    statue.ResetPrices();
    statue.m_SkillTime = statue.start.skillTime;
    statue.m_HpBonus = statue.start.hpBonus;
    statue.m_Speed = statue.start.speed;
    UpdateShell();
    SaveStatue();
}

void SturdyBoyUpgrade::OnFrame() {
    UpgradeStatueBaseScript::OnFrame();
    if (!upgradeStatueData) return;
    // The line shows what the shells carry, which UpdateShell keeps equal to the statue's.
    const int bonus = data ? data->m_HpBonus : upgradeStatueData->m_HpBonus;
    // The preview uses the same SaturatingAdd step as MoreHealth, so it matches what a purchase
    // grants: 10 with a step of 5 shows 10 and 15.
    WriteValueLines(static_cast<float>(bonus),
                    static_cast<float>(SaturatingAdd(upgradeStatueData->m_HpBonus,
                                                     upgradeStatueData->steps.hpBonus)));
}

}  // namespace ninefold
