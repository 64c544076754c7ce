/*
 * Raises the maximum MP for echoes and keeps the statue's record up to date. Upgrade checks both
 * balances, takes the payment, moves the statue's numbers on, hands the new maximum to the player
 * data and saves; OnFrame shows the current and the next maximum.
 */
#include "game/progression/PlayerUpgrade.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerDataSO.h"
#include "game/services/GAManager.h"

namespace ninefold {

void PlayerUpgrade::Upgrade() {
    nf::Log& log = GetWorld().GetLog();
    log.Info("Player upgrade");
    const nf::Ref<GameDataStorageSO>& storage = Manager().GameDataStorageSo();
    if (!storage || !upgradeStatueData) {
        log.Error("The statue \"{0}\" cannot be upgraded: no store or data", Owner().Name());
        return;
    }
    StatueSO& statue = *upgradeStatueData;
    const int souls = storage->EchoOfSoulQuantity();
    const int demons = storage->EchoesOfDemonSoulsQuantity();
    // Both balances are checked before either is touched, so a refusal takes nothing. A balance
    // equal to the price is enough.
    if (statue.m_UpgradePrice > static_cast<float>(souls) ||
        statue.m_UpgradeDonatePrice > static_cast<float>(demons)) {
        DontEnoughMoney(false);
        return;
    }
    storage->RemoveEchoOfSoul(TruncateToInt(statue.m_UpgradePrice));
    storage->RemoveEchoesOfDemonSouls(TruncateToInt(statue.m_UpgradeDonatePrice));
    statue.m_MaxMp += static_cast<float>(mpUpgradeValue);
    // The level tested is the one before this upgrade, and payment is already done. With
    // donatePriceAfterLevel at 5, the upgrade from 6 to 7 sets this price, and the upgrade from 7
    // is the first to pay it.
    if (statue.m_CurentLvl > statue.steps.donatePriceAfterLevel) {
        statue.m_UpgradeDonatePrice = statue.steps.donatePrice;
    }
    statue.m_UpgradePrice += statue.steps.upgradePrice;
    statue.m_BonusSpawnChance += statue.steps.bonusSpawnChance;
    statue.m_CurentLvl = SaturatingAdd(statue.m_CurentLvl, 1);
    // Equality reports only the step onto level 2, not the later ones.
    if (statue.m_CurentLvl == 2) GAManager::Instance().ManaCheck(CircleName());
    log.Info("player upgrade lvl: {0}", statue.m_CurentLvl);
    PlayerData().SetMaxMp(TruncateToInt(statue.m_MaxMp));
    SaveStatue();
}

void PlayerUpgrade::ResetStatue() {
    if (!upgradeStatueData) return;
    StatueSO& statue = *upgradeStatueData;
    statue.m_MaxMp = statue.start.maxMp;
    statue.ResetPrices();
    SaveStatue();
}

void PlayerUpgrade::OnFrame() {
    UpgradeStatueBaseScript::OnFrame();
    if (!upgradeStatueData) return;
    const float maxMp = upgradeStatueData->m_MaxMp;
    WriteValueLines(maxMp, maxMp + static_cast<float>(mpUpgradeValue));
}

}  // namespace ninefold
