/*
 * Keeps HP and MP in memory and the maximum MP and quest count in the preferences store. Changes
 * to HP and MP go through saturating arithmetic, so extreme values stop at the int limits instead
 * of wrapping. Methods that need the maximum ask GetMaxMp, which repairs a missing or negative
 * entry on the way, so even a read can write to the store.
 */
#include "game/player/PlayerDataSO.h"

#include <algorithm>
#include <memory>

#include "game/common/RunningWorld.h"

namespace ninefold {

void PlayerDataSO::Reflect(nf::TypeBuilder<PlayerDataSO>& type) {
    type.Field("playerMaxMP", &PlayerDataSO::playerMaxMP)
        .Field("playerActiveQuestsNumber", &PlayerDataSO::playerActiveQuestsNumber)
        .Field("defaultHP", &PlayerDataSO::defaultHP)
        .Field("m_PlayerSprite", &PlayerDataSO::m_PlayerSprite)
        .Field("skinType", &PlayerDataSO::skinType)
        .Field("m_maxHP", &PlayerDataSO::m_maxHP)
        .Field("m_Hp", &PlayerDataSO::m_Hp)
        .Field("m_Mp", &PlayerDataSO::m_Mp)
        .Field("m_SpeedXdir", &PlayerDataSO::m_SpeedXdir);
}

nf::Ref<PlayerDataSO> PlayerDataSO::Shared(nf::World& world) {
    nf::Assets& assets = world.GetAssets();
    if (nf::Ref<PlayerDataSO> loaded = assets.Load<PlayerDataSO>(kAssetName)) return loaded;
    world.GetLog().Error(
        "The player data \"{0}\" cannot be read; the character plays with the built-in start "
        "values",
        kAssetName);
    return assets.Add(kAssetName, std::make_unique<PlayerDataSO>());
}

int PlayerDataSO::GetActiveQuestsNumber() const {
    return RunningPrefs().GetInt(playerActiveQuestsNumber, 0);
}

int PlayerDataSO::GetMaxMp() const {
    nf::Prefs& prefs = RunningPrefs();
    // HasKey tells a missing entry from a stored 0, which GetInt alone would report alike. A
    // stored 0 is valid and returned as it is.
    const bool stored = prefs.HasKey(playerMaxMP);
    const int max = prefs.GetInt(playerMaxMP, 0);
    if (stored && max >= 0) return max;
    // Without a maximum every life would end in a mana death the moment its immunity runs out.
    // The first game's maximum is stored in its place, so the store is whole again and this is
    // said once.
    if (stored) {
        RunningLog().Warning(
            "The stored {0} {1} is below zero; the maximum MP {2} is stored instead", playerMaxMP,
            max, kFirstGameMaxMp);
    } else {
        RunningLog().Warning("No {0} is stored; the maximum MP {1} is stored", playerMaxMP,
                             kFirstGameMaxMp);
    }
    prefs.SetInt(playerMaxMP, kFirstGameMaxMp);
    return kFirstGameMaxMp;
}

void PlayerDataSO::RemoveHp(int value) {
    // Removing 3 from 1 HP gives -2, which is raised to 0.
    m_Hp = std::max(0, SaturatingSub(m_Hp, value));
}

void PlayerDataSO::AddHp(int value) {
    m_Hp = SaturatingAdd(m_Hp, value);
    RunningLog().Info("Curent hp {0}", m_Hp);
}

void PlayerDataSO::SetSetPlayerDefaulHp() {
    nf::Log& log = RunningLog();
    log.Info("Curent hp {0}", m_Hp);
    m_Hp = defaultHP;
    log.Info("Curent hp after reset {0}", m_Hp);
}

void PlayerDataSO::SetMaxHP(int value) {
    m_maxHP = value;
}

void PlayerDataSO::RemoveMp(int value) {
    m_Mp = std::max(0, SaturatingSub(m_Mp, value));
    // The cap matters for negative values, which refill: at 53 of 55, removing -5 gives 58, cut to
    // 55.
    CapMpAtMax();
}

void PlayerDataSO::AddMp(int value) {
    m_Mp = SaturatingAdd(m_Mp, value);
    CapMpAtMax();
}

void PlayerDataSO::SetMPtoMax() {
    m_Mp = GetMaxMp();
}

void PlayerDataSO::AddMaxMp(int value) {
    StoreMaxMp(SaturatingAdd(GetMaxMp(), value));
}

// With a maximum of 55, removing 60 stores 0.
void PlayerDataSO::RemoveMaxMp(int value) {
    // A negative maximum would drag the current MP below zero on every later drain or pick-up.
    StoreMaxMp(std::max(0, SaturatingSub(GetMaxMp(), value)));
}

// A negative value does not last: CapMpAtMax reads it back through GetMaxMp, which stores the
// first game's maximum instead.
void PlayerDataSO::SetMaxMp(int value) {
    StoreMaxMp(value);
    CapMpAtMax();
}

void PlayerDataSO::ResetPlayer() {
    const int max = GetMaxMp();
    m_Hp = defaultHP;
    m_maxHP = m_Hp;
    // Integer division rounds down, so a maximum of 55 gives 27.
    m_Mp = max / 2;
    RunningLog().Info("Curent max mp :{0}, mp:{1}, hp{2}", max, m_Mp, m_Hp);
}

// HP is set to a literal 1 rather than defaultHP, and MP starts full, not at half as in
// ResetPlayer. The maximum is stored before MP is read from it.
void PlayerDataSO::ResetTOZeroPlayer() {
    nf::Prefs& prefs = RunningPrefs();
    m_maxHP = 1;
    m_Hp = 1;
    prefs.SetInt(playerMaxMP, kFirstGameMaxMp);
    m_Mp = prefs.GetInt(playerMaxMP, kFirstGameMaxMp);
    m_SpeedXdir = 2;
    prefs.SetInt(playerActiveQuestsNumber, 0);
    RunningLog().Info("Curent max mp :{0}, mp:{1}, hp{2}", GetMaxMp(), m_Mp, m_Hp);
}

void PlayerDataSO::AddActiveQuest() {
    StoreActiveQuests(SaturatingAdd(GetActiveQuestsNumber(), 1));
}

void PlayerDataSO::RemoveActiveQuest() {
    StoreActiveQuests(SaturatingSub(GetActiveQuestsNumber(), 1));
}

void PlayerDataSO::SetActiveQuestNumber(int value) {
    StoreActiveQuests(value);
}

void PlayerDataSO::StoreMaxMp(int value) {
    RunningPrefs().SetInt(playerMaxMP, value);
    RunningLog().Info("Current max mp : {0}", value);
}

void PlayerDataSO::StoreActiveQuests(int value) {
    RunningPrefs().SetInt(playerActiveQuestsNumber, value);
    RunningLog().Info("Current active quests number : {0}", value);
}

// Only ever lowers MP: 60 with a maximum of 55 becomes 55, while 40 stays.
void PlayerDataSO::CapMpAtMax() {
    const int max = GetMaxMp();
    if (max < m_Mp) m_Mp = max;
}

}  // namespace ninefold
