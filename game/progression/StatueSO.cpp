/*
 * Moves a statue's nine numbers between memory and the preferences store, with one set of keys per
 * circle. Load fills the fields from the store, falling back on the authored first-level numbers,
 * and Save writes them back under the same keys. The object does not remember which circle it
 * loaded, so the caller must pass the matching one to Save. ResetPrices changes memory only; the
 * store keeps the old numbers until Save runs.
 */
#include "game/progression/StatueSO.h"

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

namespace ninefold {

namespace {
// These suffixes are part of the stored keys, so changing one makes values already saved under it
// unreachable. Their spelling differs in places from the field names: "hpbonus" and "skilltime"
// are all lower case.
constexpr const char* kMaxMp = "maxMp";
constexpr const char* kCurrentLvl = "currentLvl";
constexpr const char* kUpgrPrice = "upgrPrice";
constexpr const char* kUpgrMaterialPrice = "upgrMaterialPrice";
constexpr const char* kUpgrDonatePrice = "upgrDonatePrice";
constexpr const char* kSpawnBonus = "spawnBonus";
constexpr const char* kFlySpeed = "flySpeed";
constexpr const char* kHpBonus = "hpbonus";
constexpr const char* kSkillTime = "skilltime";
}  // namespace

void StatueStart::Reflect(nf::TypeBuilder<StatueStart>& type) {
    // These names belong to the authored data and are separate from the store's suffixes: the
    // level is "curentLvl" here and "currentLvl" there.
    type.Field("maxMp", &StatueStart::maxMp)
        .Field("curentLvl", &StatueStart::curentLvl)
        .Field("upgradePrice", &StatueStart::upgradePrice)
        .Field("materialPrice", &StatueStart::materialPrice)
        .Field("upgradeDonatePrice", &StatueStart::upgradeDonatePrice)
        .Field("bonusSpawnChance", &StatueStart::bonusSpawnChance)
        .Field("speed", &StatueStart::speed)
        .Field("hpBonus", &StatueStart::hpBonus)
        .Field("skillTime", &StatueStart::skillTime);
}

void StatueSteps::Reflect(nf::TypeBuilder<StatueSteps>& type) {
    type.Field("upgradePrice", &StatueSteps::upgradePrice)
        .Field("materialPrice", &StatueSteps::materialPrice)
        .Field("skillTime", &StatueSteps::skillTime)
        .Field("hpBonus", &StatueSteps::hpBonus)
        .Field("bonusSpawnChance", &StatueSteps::bonusSpawnChance)
        .Field("donatePriceAfterLevel", &StatueSteps::donatePriceAfterLevel)
        .Field("donatePrice", &StatueSteps::donatePrice);
}

void StatueSO::Reflect(nf::TypeBuilder<StatueSO>& type) {
    type.Field("m_MaxMp", &StatueSO::m_MaxMp)
        .Field("m_Speed", &StatueSO::m_Speed)
        .Field("m_SkillTime", &StatueSO::m_SkillTime)
        .Field("m_HpBonus", &StatueSO::m_HpBonus)
        .Field("m_CurentLvl", &StatueSO::m_CurentLvl)
        .Field("m_UpgradePrice", &StatueSO::m_UpgradePrice)
        .Field("m_UpgradeDonatePrice", &StatueSO::m_UpgradeDonatePrice)
        .Field("m_MaterialPrice", &StatueSO::m_MaterialPrice)
        .Field("m_BonusSpawnChance", &StatueSO::m_BonusSpawnChance)
        .Field("m_UpgradeName", &StatueSO::m_UpgradeName)
        .Field("start", &StatueSO::start)
        .Field("steps", &StatueSO::steps);
}

// The comparison is exact and case-sensitive, so an empty name or "magnetUpgrade" gives false.
bool StatueSO::IsStatueName(const std::string& name) {
    return name == kManaName || name == kMagnetName || name == kKamikazeName ||
           name == kSturdyBoyName;
}

// Name and suffix are joined without a separator before the circle is added, so "MagnetUpgrade"
// and "hpbonus" pass on "MagnetUpgradehpbonus". Load and Save both build their keys here, which
// keeps them in step.
std::string StatueSO::Key(CirclesOfHell circle, const char* suffix) const {
    return CircleKey(circle, m_UpgradeName + suffix);
}

// All nine fields are overwritten, so changes made for the previous circle are lost unless they
// were saved first.
void StatueSO::Load(const nf::Prefs& prefs, CirclesOfHell circle) {
    m_MaxMp = prefs.GetFloat(Key(circle, kMaxMp), start.maxMp);
    m_CurentLvl = prefs.GetInt(Key(circle, kCurrentLvl), start.curentLvl);
    m_UpgradePrice = prefs.GetFloat(Key(circle, kUpgrPrice), start.upgradePrice);
    // Stored as a float, so it is read as one and converted back. A float holds whole numbers
    // exactly up to 16777216; a price of 16777217 would come back as 16777216.
    m_MaterialPrice = TruncateToInt(
        prefs.GetFloat(Key(circle, kUpgrMaterialPrice), static_cast<float>(start.materialPrice)));
    // A demon-soul price is whole, whatever was stored.
    m_UpgradeDonatePrice = static_cast<float>(
        TruncateToInt(prefs.GetFloat(Key(circle, kUpgrDonatePrice), start.upgradeDonatePrice)));
    m_BonusSpawnChance = prefs.GetFloat(Key(circle, kSpawnBonus), start.bonusSpawnChance);
    m_Speed = prefs.GetFloat(Key(circle, kFlySpeed), start.speed);
    m_HpBonus =
        TruncateToInt(prefs.GetFloat(Key(circle, kHpBonus), static_cast<float>(start.hpBonus)));
    m_SkillTime = prefs.GetFloat(Key(circle, kSkillTime), start.skillTime);
}

void StatueSO::Save(nf::Prefs& prefs, CirclesOfHell circle) const {
    prefs.SetFloat(Key(circle, kMaxMp), m_MaxMp);
    // The one number stored as an integer; Load reads it with GetInt, so the two calls must change
    // together.
    prefs.SetInt(Key(circle, kCurrentLvl), m_CurentLvl);
    prefs.SetFloat(Key(circle, kUpgrPrice), m_UpgradePrice);
    prefs.SetFloat(Key(circle, kUpgrMaterialPrice), static_cast<float>(m_MaterialPrice));
    // Written as it stands, fraction included; the rounding to a whole price happens in Load.
    prefs.SetFloat(Key(circle, kUpgrDonatePrice), m_UpgradeDonatePrice);
    prefs.SetFloat(Key(circle, kSpawnBonus), m_BonusSpawnChance);
    prefs.SetFloat(Key(circle, kFlySpeed), m_Speed);
    prefs.SetFloat(Key(circle, kHpBonus), static_cast<float>(m_HpBonus));
    prefs.SetFloat(Key(circle, kSkillTime), m_SkillTime);
}

// Maximum MP, speed, health bonus and skill time keep their current values, so a caller wanting a
// full reset must restore those too before saving.
void StatueSO::ResetPrices() {
    m_CurentLvl = start.curentLvl;
    m_UpgradePrice = start.upgradePrice;
    m_MaterialPrice = start.materialPrice;
    m_UpgradeDonatePrice = start.upgradeDonatePrice;
    m_BonusSpawnChance = start.bonusSpawnChance;
}

// A wrong name is only logged: the result is true either way.
bool StatueSO::OnLoaded(nf::Log& log) {
    if (!IsStatueName(m_UpgradeName)) {
        log.Error(
            "data/{0}.json: m_UpgradeName \"{1}\" is none of the four statue names; the statue "
            "will load nothing from the store",
            ResourceName(), m_UpgradeName);
    }
    return true;
}

}  // namespace ninefold
