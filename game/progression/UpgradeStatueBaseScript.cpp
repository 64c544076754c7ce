/*
 * Runs a statue's panel from the player's approach to a purchase. The trigger handlers show the
 * buttons, and opening the panel loads the current circle's numbers into the upgradeStatueData
 * asset, from which OnFrame writes the price labels. A subclass's Upgrade passes a SkillLadder to
 * UpgradeSkill, which compares the prices, spends, raises the level, saves and hands the result to
 * UpdateShell. LoadData has to come before a purchase, because the asset holds one circle's
 * numbers at a time while the store is keyed by circle.
 */
#include "game/progression/UpgradeStatueBaseScript.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerDataSO.h"
#include "game/player/TalkingPlayer.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/UIBase.h"
#include "game/services/GAManager.h"

namespace ninefold {

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr const char* kTalkKey = "player_upgrade";
constexpr const char* kNoMaterialsKey = "upg_Nomaterials";
constexpr const char* kNoMoneyKey = "upg_Nomoney";
// The bought level's line grows by this much and settles back, seconds each way.
constexpr float kPopScale = 1.15f;
constexpr float kPopSeconds = 0.12f;

// A translated line with the level and a value; a translation that is no format of two numbers
// is shown as it stands, reported to `log` when there is one.
std::string FormatLine(nf::Log* log, const std::string& format, const std::string& key, int level,
                       float value) {
    // The level is argument {0} and the value {1}: "Lvl {0}: {1:.0f}" with 3 and 15 gives "Lvl 3:
    // 15". The format is known only at run time, so a bad one, such as a line that asks for {2},
    // throws here; uncaught, it would leave OnFrame through WriteValueLines.
    try {
        return fmt::format(fmt::runtime(format), level, value);
    } catch (const fmt::format_error& error) {
        if (log) {
            log->Error("The translation of {0} is no line of a level and a value: {1}", key,
                       error.what());
        }
        return format;
    }
}
}  // namespace

// Registers the public fields under their names. The manager, the player data and the language
// caches stay out, since they are filled again at run time.
void UpgradeStatueBaseScript::Reflect(nf::TypeBuilder<UpgradeStatueBaseScript>& type) {
    type.Field("upgradeStatueData", &UpgradeStatueBaseScript::upgradeStatueData)
        .Field("data", &UpgradeStatueBaseScript::data)
        .Field("interactionButton", &UpgradeStatueBaseScript::interactionButton)
        .Field("largeInteractionArea", &UpgradeStatueBaseScript::largeInteractionArea)
        .Field("interactionsController", &UpgradeStatueBaseScript::interactionsController)
        .Field("Panel", &UpgradeStatueBaseScript::Panel)
        .Field("dontEnoughMoneyPanel", &UpgradeStatueBaseScript::dontEnoughMoneyPanel)
        .Field("upgradeName", &UpgradeStatueBaseScript::upgradeName)
        .Field("statueType", &UpgradeStatueBaseScript::statueType)
        .Field("currentValue", &UpgradeStatueBaseScript::currentValue)
        .Field("upgradeSoulsPrice", &UpgradeStatueBaseScript::upgradeSoulsPrice)
        .Field("upgradeDemonsPrice", &UpgradeStatueBaseScript::upgradeDemonsPrice)
        .Field("upgradeMaterialPrice", &UpgradeStatueBaseScript::upgradeMaterialPrice)
        .Field("nextValue", &UpgradeStatueBaseScript::nextValue)
        .Field("upgradeButton", &UpgradeStatueBaseScript::upgradeButton)
        .Field("closeButton", &UpgradeStatueBaseScript::closeButton)
        .Field("noticeCloseButton", &UpgradeStatueBaseScript::noticeCloseButton)
        .Field("currentValueKey", &UpgradeStatueBaseScript::currentValueKey)
        .Field("nextValueKey", &UpgradeStatueBaseScript::nextValueKey);
}

PlayerDataSO& UpgradeStatueBaseScript::PlayerData() {
    if (!m_PlayerData) m_PlayerData = PlayerDataSO::Shared(GetWorld());
    return *m_PlayerData;
}

GameManager& UpgradeStatueBaseScript::Manager() {
    // OnEnable may have left this empty. The instance taken here is kept until the next enable
    // looks the manager up again.
    if (!gameManager) gameManager = nf::Ref<GameManager>(&GameManager::Instance());
    return *gameManager;
}

CirclesOfHell UpgradeStatueBaseScript::Circle() {
    return Manager().currentCircleOfHell;
}

std::string UpgradeStatueBaseScript::CircleName() {
    return nf::EnumName(Circle());
}

void UpgradeStatueBaseScript::OnStart() {
    const auto open = nf::Action::Of<&UpgradeStatueBaseScript::OnInteractionButtonClick>(*this);
    if (interactionButton) interactionButton->Clicked().Add(open);
    if (largeInteractionArea) largeInteractionArea->Clicked().Add(open);
}

void UpgradeStatueBaseScript::OnEnable() {
    // Found, not made: a hub built before its manager (a test of the piece) takes it on first use.
    gameManager = GameManager::Find();
    // The statue's own name, as its keys carry it: the panel engraves it under the picture.
    if (upgradeName && upgradeStatueData) upgradeName->text = upgradeStatueData->m_UpgradeName;
    // An empty textLang_ differs from any real language code, so RefreshTexts fetches both lines
    // anew after an enable even when the language is the same.
    textLang_.clear();
    RefreshTexts();
    if (upgradeButton) {
        upgradeButton->Clicked().Add(
            nf::Action::Of<&UpgradeStatueBaseScript::OnUpgradeButtonClick>(*this));
    }
    if (closeButton) {
        closeButton->Clicked().Add(
            nf::Action::Of<&UpgradeStatueBaseScript::OnCloseButtonClick>(*this));
    }
    if (noticeCloseButton) {
        noticeCloseButton->Clicked().Add(
            nf::Action::Of<&UpgradeStatueBaseScript::OnNoticeCloseButtonClick>(*this));
    }
}

// Takes off the listeners OnEnable added by building the same object-and-method actions again.
// Each button added there needs its pair here, or a second enable would leave two listeners and
// one click on upgradeButton would buy two levels.
void UpgradeStatueBaseScript::OnDisable() {
    if (upgradeButton) {
        upgradeButton->Clicked().Remove(
            nf::Action::Of<&UpgradeStatueBaseScript::OnUpgradeButtonClick>(*this));
    }
    if (closeButton) {
        closeButton->Clicked().Remove(
            nf::Action::Of<&UpgradeStatueBaseScript::OnCloseButtonClick>(*this));
    }
    if (noticeCloseButton) {
        noticeCloseButton->Clicked().Remove(
            nf::Action::Of<&UpgradeStatueBaseScript::OnNoticeCloseButtonClick>(*this));
    }
}

void UpgradeStatueBaseScript::RefreshTexts() {
    const auto localization = LocalizationManager::Find();
    const std::string lang =
        localization ? localization->CurrentLang() : LocalizationManager::enLang;
    if (lang == textLang_) return;
    textLang_ = lang;
    // Without a localization manager the raw keys stand in for the lines; a key without braces
    // passes through FormatLine unchanged.
    if (!localization) {
        currentText_ = currentValueKey;
        nextText_ = nextValueKey;
    } else {
        currentText_ =
            currentValueKey.empty() ? std::string() : localization->GetTranslation(currentValueKey);
        nextText_ =
            nextValueKey.empty() ? std::string() : localization->GetTranslation(nextValueKey);
    }
}

void UpgradeStatueBaseScript::OnFrame() {
    if (!upgradeStatueData) return;
    RefreshTexts();
    const StatueSO& statue = *upgradeStatueData;
    if (upgradeSoulsPrice) upgradeSoulsPrice->text = fmt::format("{0}", statue.m_UpgradePrice);
    if (upgradeDemonsPrice) {
        upgradeDemonsPrice->text = fmt::format("{0}", statue.m_UpgradeDonatePrice);
    }
    if (upgradeMaterialPrice) {
        upgradeMaterialPrice->text = fmt::format("{0}", statue.m_MaterialPrice);
    }
}

// Relies on the base OnFrame having run first in the same frame, since its RefreshTexts sets
// textLang_ and the two lines used here.
void UpgradeStatueBaseScript::WriteValueLines(float value, float next) {
    if (!upgradeStatueData) return;
    const int level = upgradeStatueData->m_CurentLvl;
    // A broken translation is named once a language, not once a frame.
    nf::Log* log = reportedLang_ != textLang_ ? &GetWorld().GetLog() : nullptr;
    // The log pointer was picked before this, so both lines below can still report in this frame.
    // From the next frame on the two languages match and nothing is logged.
    reportedLang_ = textLang_;
    if (currentValue) {
        currentValue->text = FormatLine(log, currentText_, currentValueKey, level, value);
    }
    if (nextValue) {
        nextValue->text = FormatLine(log, nextText_, nextValueKey, SaturatingAdd(level, 1), next);
    }
}

void UpgradeStatueBaseScript::LoadData() {
    nf::Log& log = GetWorld().GetLog();
    log.Info("{0}", CircleName());
    if (!upgradeStatueData) {
        log.Error("The statue \"{0}\" has no upgradeStatueData; nothing was loaded",
                  Owner().Name());
        return;
    }
    // An unknown name returns before the load, so the asset keeps the numbers it already holds.
    if (!StatueSO::IsStatueName(upgradeStatueData->m_UpgradeName)) return;
    upgradeStatueData->Load(GetWorld().GetPrefs(), Circle());
}

void UpgradeStatueBaseScript::SaveStatue() {
    if (upgradeStatueData) upgradeStatueData->Save(GetWorld().GetPrefs(), Circle());
}

void UpgradeStatueBaseScript::UpdateShell() {
    GetWorld().GetLog().Info("UpdateShell");
    if (!upgradeStatueData) return;
    const StatueSO& statue = *upgradeStatueData;
    // The mana number goes to the player and not to a shell, so this case needs no shell data and
    // must be handled before the check for it.
    if (statue.m_UpgradeName == StatueSO::kManaName) {
        PlayerData().SetMaxMp(TruncateToInt(statue.m_MaxMp));
        return;
    }
    if (!data) {
        GetWorld().GetLog().Error("The statue \"{0}\" has no shell data; its {1} reaches no shell",
                                  Owner().Name(), statue.m_UpgradeName);
        return;
    }
    // All three values are copied whichever skill statue this is, so the asset must also hold the
    // right values for those its own upgrade does not raise.
    data->m_HpBonus = statue.m_HpBonus;
    data->m_FlySpeed = statue.m_Speed;
    data->m_SkillTime = statue.m_SkillTime;
}

void UpgradeStatueBaseScript::UpgradeSkill(const SkillLadder& ladder) {
    nf::Log& log = GetWorld().GetLog();
    log.Info("{0}", ladder.openingLine);
    SafeAreaData* record = Manager().CurrentSafeAreaData();
    const nf::Ref<GameDataStorageSO>& storage = Manager().GameDataStorageSo();
    if (!record || !storage || !upgradeStatueData) {
        log.Error("The statue \"{0}\" cannot be upgraded: no circle record, store or data",
                  Owner().Name());
        return;
    }
    StatueSO& statue = *upgradeStatueData;
    int materials = record->CraftMaterialQuantity();
    log.Info("{0}", materials);
    const int souls = storage->EchoOfSoulQuantity();
    const int demons = storage->EchoesOfDemonSoulsQuantity();
    // The comparisons come before any spending, so a refusal takes nothing. An exact amount is
    // enough: at a price of 100 souls, 100 pass and 99 fail. When materials and souls are both
    // short, the notice names the materials.
    if (materials < statue.m_MaterialPrice || statue.m_UpgradePrice > static_cast<float>(souls) ||
        statue.m_UpgradeDonatePrice > static_cast<float>(demons)) {
        DontEnoughMoney(materials < statue.m_MaterialPrice);
        return;
    }
    materials = SaturatingSub(materials, statue.m_MaterialPrice);
    log.Info("{0}", materials);
    record->CraftMaterialQuantity(materials);
    // The payment uses the prices just compared, so it has to come before they are raised for the
    // next level.
    storage->RemoveEchoOfSoul(TruncateToInt(statue.m_UpgradePrice));
    storage->RemoveEchoesOfDemonSouls(TruncateToInt(statue.m_UpgradeDonatePrice));
    ladder.raise(statue);
    // Tests the level before it is raised. With donatePriceAfterLevel at 3, the purchase made at
    // level 4 is the first to set this price, so it is first charged at level 5. It is assigned
    // and not added, so it does not climb.
    if (statue.m_CurentLvl > statue.steps.donatePriceAfterLevel) {
        statue.m_UpgradeDonatePrice = statue.steps.donatePrice;
    }
    statue.m_CurentLvl = SaturatingAdd(statue.m_CurentLvl, 1);
    // The souls price grows by a fixed step: 100 with a step of 50 becomes 150, then 200.
    statue.m_UpgradePrice += statue.steps.upgradePrice;
    statue.m_MaterialPrice = SaturatingAdd(statue.m_MaterialPrice, statue.steps.materialPrice);
    statue.m_BonusSpawnChance += statue.steps.bonusSpawnChance;
    // The level is already raised, so 2 means the purchase made at level 1; later purchases do not
    // report.
    if (statue.m_CurentLvl == 2) (GAManager::Instance().*ladder.analytics)(CircleName());
    log.Info("{0}{1}", ladder.levelLine, statue.m_CurentLvl);
    // The save must follow every change to the asset. Each opening of the panel loads from the
    // store again, so a change left out would be lost while the payment stayed spent.
    SaveStatue();
    UpdateShell();
}

void UpgradeStatueBaseScript::DontEnoughMoney(bool material) {
    if (!dontEnoughMoneyPanel) {
        GetWorld().GetLog().Error("The statue \"{0}\" has no dontEnoughMoneyPanel", Owner().Name());
        return;
    }
    // The notice is shown before its label is looked up, so a missing label still leaves the
    // player with a panel.
    dontEnoughMoneyPanel->SetActive(true);
    const nf::Ref<UIBase> label = dontEnoughMoneyPanel->GetComponentInChildren<UIBase>(true);
    if (!label) {
        GetWorld().GetLog().Error("The notice of the statue \"{0}\" holds no localized label",
                                  Owner().Name());
        return;
    }
    label->SetKey(material ? kNoMaterialsKey : kNoMoneyKey);
}

void UpgradeStatueBaseScript::OnInteractionButtonClick() {
    SoundManager::Instance().OpenPanel();
    // A notice left from an earlier refusal is put away before the panel appears.
    if (dontEnoughMoneyPanel) dontEnoughMoneyPanel->SetActive(false);
    if (Panel) Panel->SetActive(true);
    if (interactionsController) {
        interactionsController->DisableAllExcept(Panel);
    } else {
        GetWorld().GetLog().Error("The statue \"{0}\" has no panel switch", Owner().Name());
    }
    // Loading at each opening makes the asset follow the current circle, which may have changed
    // since the last time.
    LoadData();
}

void UpgradeStatueBaseScript::OnUpgradeButtonClick() {
    SoundManager& sound = SoundManager::Instance();
    sound.SetTapButton();
    // Upgrade returns nothing, so success is read from the level: 3 before and 4 after is a
    // purchase, 3 and 3 a refusal, which gets neither the buy sound nor the pop.
    const int level = upgradeStatueData ? upgradeStatueData->m_CurentLvl : 0;
    Upgrade();
    if (upgradeStatueData && upgradeStatueData->m_CurentLvl != level) {
        sound.SetShopBuy();
        PopLevel();
    }
}

void UpgradeStatueBaseScript::OnCloseButtonClick() {
    SoundManager::Instance().Click();
}

void UpgradeStatueBaseScript::OnNoticeCloseButtonClick() {
    SoundManager::Instance().Click();
    if (dontEnoughMoneyPanel) dontEnoughMoneyPanel->SetActive(false);
}

void UpgradeStatueBaseScript::PopLevel() {
    if (!currentValue) return;
    nf::SceneObject& line = currentValue->Owner();
    auto& tweens = GetWorld().Service<nf::Tweens>();
    // A second purchase within the 0.24 seconds of a pop would otherwise start from a half-grown
    // line. The old tweens go first and the scale is set after them, because a tween still running
    // would overwrite it.
    tweens.KillAll(line);
    line.GetTransform().SetLocalScale({1, 1, 1});
    nf::Tween pop = nf::Tween::Sequence();
    pop.Append(nf::Tween::ScaleTo(line, kPopScale, kPopSeconds, nf::Ease::OutQuad))
        .Append(nf::Tween::ScaleTo(line, 1, kPopSeconds, nf::Ease::InOutSine));
    tweens.Play(pop);
}

// The tag decides whose approach counts. TalkingPlayer is optional: without it the buttons still
// appear and only the talk line is left out.
void UpgradeStatueBaseScript::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != kPlayerTag) return;
    SetButtonsActive(true);
    if (auto talk = other.GetComponent<TalkingPlayer>()) talk->SetTalk(kTalkKey);
}

void UpgradeStatueBaseScript::OnTriggerExit(nf::SceneObject& other) {
    if (other.Tag() != kPlayerTag) return;
    SetButtonsActive(false);
    if (Panel) Panel->SetActive(false);
}

void UpgradeStatueBaseScript::SetButtonsActive(bool active) {
    if (interactionButton) interactionButton->Owner().SetActive(active);
    if (largeInteractionArea) largeInteractionArea->Owner().SetActive(active);
}

}  // namespace ninefold
