#pragma once

#include <string>

#include "engine/reflect/DataAsset.h"
#include "game/common/GameTypes.h"

namespace nf {
class Prefs;
}  // namespace nf

namespace ninefold {

/// A statue's numbers at its first level: what a circle holds before anything was stored for it,
/// and what a reset puts back.
class StatueStart {
    NF_RECORD(StatueStart)

public:
    static void Reflect(nf::TypeBuilder<StatueStart>& type);

    float maxMp = 0;               ///< maximum MP (the mana statue)
    int curentLvl = 0;             ///< the level
    float upgradePrice = 0;        ///< echoes of souls for the next upgrade
    int materialPrice = 0;         ///< craft materials for the next upgrade
    float upgradeDonatePrice = 0;  ///< echoes of demon souls for the next upgrade
    float bonusSpawnChance = 0;    ///< the spawn bonus
    float speed = 0;               ///< the skill's flying speed, units per second
    int hpBonus = 0;               ///< the skill's health bonus
    float skillTime = 0;           ///< the skill's duration, seconds
};

/// What one upgrade adds to a statue, and when the demon-soul price starts.
class StatueSteps {
    NF_RECORD(StatueSteps)

public:
    static void Reflect(nf::TypeBuilder<StatueSteps>& type);

    float upgradePrice = 0;      ///< echoes of souls added to the price
    int materialPrice = 0;       ///< craft materials added to the price (skill statues)
    float skillTime = 0;         ///< seconds added to the skill's duration (magnet, kamikaze)
    int hpBonus = 0;             ///< health added to the skill's bonus (sturdy boy)
    float bonusSpawnChance = 0;  ///< added to the spawn bonus
    /// An upgrade bought above this level makes every later one cost `donatePrice`.
    int donatePriceAfterLevel = 0;
    float donatePrice = 0;  ///< echoes of demon souls an upgrade costs from then on
};

/// One upgrade statue's numbers for the circle loaded last: its level, the prices of the next
/// upgrade and what it grants. They live in the preferences store under the circle's member
/// name, the statue's name and a suffix ("FirstMagnetUpgradecurrentLvl"); the authored asset
/// gives the name, the first level's numbers and the steps of the ladder.
class StatueSO : public nf::DataAsset {
    NF_OBJECT(StatueSO, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<StatueSO>& type);

    /// The four statue names; each is part of every key of its statue.
    static constexpr const char* kManaName = "PlayerMpUpgrade";
    static constexpr const char* kMagnetName = "MagnetUpgrade";
    static constexpr const char* kKamikazeName = "KamikazeUpgrade";
    static constexpr const char* kSturdyBoyName = "SturdyBoUpgrade";
    /// True for one of the four names.
    static bool IsStatueName(const std::string& name);

    float m_MaxMp = 0;               ///< maximum MP granted (the mana statue only)
    float m_Speed = 0;               ///< flying speed of the skill, units per second
    float m_SkillTime = 0;           ///< skill duration, seconds
    int m_HpBonus = 0;               ///< health bonus of the skill
    int m_CurentLvl = 1;             ///< current level, from 1
    float m_UpgradePrice = 0;        ///< echoes of souls the next upgrade costs
    float m_UpgradeDonatePrice = 0;  ///< echoes of demon souls the next upgrade costs
    int m_MaterialPrice = 0;         ///< craft materials the next upgrade costs
    float m_BonusSpawnChance = 0;    ///< grows with every upgrade; stored, read by nothing else
    std::string m_UpgradeName;       ///< the statue's name, part of every key
    StatueStart start;               ///< the first level's numbers
    StatueSteps steps;               ///< what an upgrade adds

    float MaxMp() const { return m_MaxMp; }
    void MaxMp(float value) { m_MaxMp = value; }
    float FlySpeed() const { return m_Speed; }
    void FlySpeed(float value) { m_Speed = value; }
    float SkillTime() const { return m_SkillTime; }
    void SkillTime(float value) { m_SkillTime = value; }
    int HpBonus() const { return m_HpBonus; }
    void HpBonus(int value) { m_HpBonus = value; }
    int CurentLvl() const { return m_CurentLvl; }
    void CurentLvl(int value) { m_CurentLvl = value; }
    float UpgradePrice() const { return m_UpgradePrice; }
    void UpgradePrice(float value) { m_UpgradePrice = value; }
    float UpgradeDonatePrice() const { return m_UpgradeDonatePrice; }
    void UpgradeDonatePrice(float value) { m_UpgradeDonatePrice = value; }
    int MaterialPrice() const { return m_MaterialPrice; }
    void MaterialPrice(int value) { m_MaterialPrice = value; }
    float BonusSpawnChance() const { return m_BonusSpawnChance; }
    void BonusSpawnChance(float value) { m_BonusSpawnChance = value; }
    const std::string& UpgradeName() const { return m_UpgradeName; }
    void UpgradeName(std::string value) { m_UpgradeName = std::move(value); }

    /// The key of `suffix` ("currentLvl", ...) for this statue in `circle`.
    std::string Key(CirclesOfHell circle, const char* suffix) const;
    /// Reads the nine numbers of `circle`, each missing one as the first level's.
    void Load(const nf::Prefs& prefs, CirclesOfHell circle);
    /// Writes the nine numbers under the keys of `circle`: the level as an integer, the rest
    /// (the integer material price and health bonus too) as floats.
    void Save(nf::Prefs& prefs, CirclesOfHell circle) const;
    /// The price and ladder numbers back to the first level's: level, souls, materials, demon
    /// souls and spawn bonus. What the statue grants is for each statue to put back.
    void ResetPrices();
    /// Names a statue name that is none of the four (its keys would load nothing).
    bool OnLoaded(nf::Log& log) override;
};

}  // namespace ninefold
