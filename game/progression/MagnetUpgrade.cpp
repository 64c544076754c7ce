/*
 * Supplies the magnet's part of the shared statue logic: the base class runs the upgrade, and
 * LongerSkill is the step it is given.
 */
#include "game/progression/MagnetUpgrade.h"

#include "engine/core/World.h"
#include "game/services/GAManager.h"

namespace ninefold {

namespace {
void LongerSkill(StatueSO& statue) {
    statue.m_SkillTime += statue.steps.skillTime;
}
}  // namespace

void MagnetUpgrade::Upgrade() {
    UpgradeSkill({"Magnet upgrade", "magnet upgrade lvl: ", &LongerSkill, &GAManager::MagnetCheck});
}

void MagnetUpgrade::ResetStatue() {
    if (!upgradeStatueData) return;
    StatueSO& statue = *upgradeStatueData;
    // The starting values go back before SaveStatue and UpdateShell, so that both work with the
    // reset numbers.
    statue.ResetPrices();
    statue.m_SkillTime = statue.start.skillTime;
    statue.m_Speed = statue.start.speed;
    GetWorld().GetLog().Info("{0}", CircleName());
    SaveStatue();
    UpdateShell();
}

void MagnetUpgrade::OnFrame() {
    UpgradeStatueBaseScript::OnFrame();
    if (!upgradeStatueData) return;
    // The line shows what the shells carry, which UpdateShell keeps equal to the statue's.
    const float seconds = data ? data->m_SkillTime : upgradeStatueData->m_SkillTime;
    // The second value previews the next level: a statue at 5 seconds with a step of 0.5 gives
    // 5.5.
    WriteValueLines(seconds, upgradeStatueData->m_SkillTime + upgradeStatueData->steps.skillTime);
}

}  // namespace ninefold
