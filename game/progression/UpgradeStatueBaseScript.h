#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/common/GameTypes.h"
#include "game/player/SkinsSO.h"
#include "game/progression/StatueSO.h"
#include "game/safearea/AllSafeAreaInteractionsController.h"

namespace ninefold {

class GameManager;
class GAManager;
class PlayerDataSO;

/// An upgrade statue of the safe area: walking up to it shows its buttons, a click opens its
/// panel with the current circle's level and prices, and an upgrade buys the next level when
/// the player can pay. What a level grants and what it costs differ by statue (the subclasses);
/// the numbers are the statue's data asset, loaded from and saved to the store per circle.
class UpgradeStatueBaseScript : public nf::Behaviour {
    NF_OBJECT(UpgradeStatueBaseScript, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<UpgradeStatueBaseScript>& type);

    nf::Ref<StatueSO> upgradeStatueData;       ///< this statue's numbers
    nf::Ref<SkinsSO> data;                     ///< the shell data of the statue's skill
    nf::Ref<nf::Button> interactionButton;     ///< the small button shown next to the statue
    nf::Ref<nf::Button> largeInteractionArea;  ///< the large tap area shown with it
    nf::Ref<AllSafeAreaInteractionsController> interactionsController;  ///< the panel switch
    nf::Ref<nf::SceneObject> Panel;                                     ///< the upgrade panel
    nf::Ref<nf::SceneObject> dontEnoughMoneyPanel;  ///< the notice that the player cannot pay
    nf::Ref<nf::Label> upgradeName;                 ///< the statue's name, as stored
    StatueType statueType = StatueType::Boy;        ///< which statue this is
    nf::Ref<nf::Label> currentValue;                ///< the level and value line
    nf::Ref<nf::Label> upgradeSoulsPrice;           ///< the price in echoes of souls
    nf::Ref<nf::Label> upgradeDemonsPrice;          ///< the price in echoes of demon souls
    nf::Ref<nf::Label> upgradeMaterialPrice;        ///< the price in craft materials
    nf::Ref<nf::Label> nextValue;                   ///< what the next level gives
    nf::Ref<nf::Button> upgradeButton;              ///< buys the next level
    nf::Ref<nf::Button> closeButton;                ///< the panel's close button
    nf::Ref<nf::Button> noticeCloseButton;          ///< closes the notice
    std::string currentValueKey;                    ///< translation of the level and value line
    std::string nextValueKey;                       ///< translation of the next level's line

    const nf::Ref<StatueSO>& UpgradeStatueData() const { return upgradeStatueData; }
    void UpgradeStatueData(nf::Ref<StatueSO> value) { upgradeStatueData = std::move(value); }
    const nf::Ref<SkinsSO>& UpgradeData() const { return data; }
    void UpgradeData(nf::Ref<SkinsSO> value) { data = std::move(value); }
    /// The character's numbers, "PlayerDataSO", loaded on first use.
    PlayerDataSO& PlayerData();

    /// Reads the current circle's numbers into the data asset; a statue whose name is none of
    /// the four loads nothing.
    void LoadData();
    /// Hands the numbers on: the mana statue's maximum to the player data, a skill statue's
    /// numbers to its shell data.
    void UpdateShell();
    /// Buys the next level when the player can pay for it; the base buys nothing.
    virtual void Upgrade() {}
    /// Puts the current circle's statue back to its first level; the base resets nothing.
    virtual void ResetStatue() {}
    /// Shows the notice: materials lacking when `material`, else money.
    void DontEnoughMoney(bool material);
    /// Opens the panel, closing every other one, with the current circle's numbers.
    void OnInteractionButtonClick();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Writes the price labels, then the statue's lines.
    void OnFrame() override;
    void OnTriggerEnter(nf::SceneObject& other) override;
    void OnTriggerExit(nf::SceneObject& other) override;

    /// The game manager taken when the statue was enabled; the instance if it was not yet.
    GameManager& Manager();
    /// The current circle and its member name.
    CirclesOfHell Circle();
    std::string CircleName();
    /// Writes the data asset under the current circle's keys.
    void SaveStatue();
    /// Writes the level and value line and the next level's line from their translations, each
    /// given the level and a value.
    void WriteValueLines(float value, float next);

    /// What one of the three skill statues needs to buy a level.
    struct SkillLadder {
        const char* openingLine;                           ///< logged first
        const char* levelLine;                             ///< logged before the new level
        void (*raise)(StatueSO&);                          ///< what a level grants
        void (GAManager::*analytics)(const std::string&);  ///< the first upgrade's check
    };
    /// The skill statues' upgrade: materials, souls and demon souls are all compared, then
    /// spent; the statue's value rises and the prices climb.
    void UpgradeSkill(const SkillLadder& ladder);

private:
    void OnUpgradeButtonClick();
    void OnCloseButtonClick();
    void OnNoticeCloseButtonClick();
    // The level line grows and settles back, so a bought level is seen as well as heard.
    void PopLevel();
    // The panel's translations, fetched again only when the language changes.
    void RefreshTexts();
    void SetButtonsActive(bool active);

    nf::Ref<GameManager> gameManager;
    nf::Ref<PlayerDataSO> m_PlayerData;
    std::string textLang_;
    std::string reportedLang_;
    std::string currentText_;
    std::string nextText_;
};

}  // namespace ninefold
